/*
 * Converts between 16-bit PCM RIFF/WAVE bytes and clips of float samples. Load passes a file's
 * bytes to Decode, which walks the chunks until it reaches the sample data; Save has Encode build
 * the whole image in memory before it opens a file. A failed read comes back as a null clip with a
 * reason, a failed save as false. The byte helpers assemble little-endian values by shifting, so
 * the host's byte order has no effect, and they leave bounds checks to their callers.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/storage/Storage.h"

namespace Rv {
namespace {

uint32_t ReadU32(std::span<const uint8_t> b, size_t at) noexcept {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t ReadU16(std::span<const uint8_t> b, size_t at) noexcept {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
bool Tag(std::span<const uint8_t> b, size_t at, const char* tag) noexcept {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

WavReadResult Fail(std::string reason) {
    return {nullptr, std::move(reason)};
}

}  // namespace

WavReadResult WavFile::Decode(std::span<const uint8_t> b, std::string name) {
    if (b.size() < 12 || !Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) return Fail("not a RIFF/WAVE file");
    bool haveFormat = false;
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        // The loop condition guarantees the eight header bytes at this position: a four-byte tag,
        // then the size.
        const uint32_t size = ReadU32(b, at + 4);
        const size_t body = at + 8;
        // A chunk that claims more than the file holds is cut to what is there (truncated files).
        const size_t available = std::min<size_t>(size, b.size() - body);
        if (Tag(b, at, "fmt ")) {
            // The fields read below end at body + 16, so a shorter chunk would be read past its
            // end.
            if (available < 16) return Fail("format chunk too short");
            format = ReadU16(b, body);
            channels = ReadU16(b, body + 2);
            rate = ReadU32(b, body + 4);
            bits = ReadU16(b, body + 14);
            haveFormat = true;
        } else if (Tag(b, at, "data")) {
            // The sample bytes can't be interpreted until the format fields are known, so the
            // order of these two chunks matters.
            if (!haveFormat) return Fail("data before format");
            if (format != 1) return Fail("not PCM (format " + std::to_string(format) + ")");
            if (bits != 16) return Fail("not 16-bit (" + std::to_string(bits) + " bits)");
            if (channels != 1 && channels != 2)
                return Fail("unsupported channel count " + std::to_string(channels));
            if (rate == 0 || rate > 384000) return Fail("bad sample rate " + std::to_string(rate));
            // Counts values across both channels and drops an odd last byte: 401 bytes give 200
            // samples, or 100 stereo frames.
            const size_t count = available / 2;
            std::vector<float> samples(count);
            // The cast to int16_t restores the sign: bytes 00 C0 read as 49152, become -16384 and
            // end as -0.5.
            for (size_t i = 0; i < count; ++i)
                samples[i] = static_cast<float>(static_cast<int16_t>(ReadU16(b, body + 2 * i))) / 32768.0f;
            return {std::make_shared<const AudioClip>(std::move(name), static_cast<int>(rate), channels,
                                                      std::move(samples)),
                    {}};
        }
        // A 5-byte body at 20 ends at 25, and its pad byte moves the next header to 26.
        at = body + size + (size & 1u);  // chunks are padded to an even length
        if (at < body) break;            // overflow on a corrupt size
    }
    return Fail(haveFormat ? "no data chunk" : "no format chunk");
}

WavReadResult WavFile::Load(const std::filesystem::path& path, std::string name) {
    const TextResult read = Storage::ReadAllText(path);
    if (!read) return Fail(read.error);
    const auto* data = reinterpret_cast<const uint8_t*>(read.text->data());
    return Decode(std::span(data, read.text->size()), std::move(name));
}

std::vector<uint8_t> WavFile::Encode(const AudioClip& clip) {
    const std::span<const float> data = clip.Data();
    const auto dataBytes = static_cast<uint32_t>(data.size() * 2);
    const auto channels = static_cast<uint16_t>(clip.Channels());
    const auto rate = static_cast<uint32_t>(clip.Frequency());
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows these first eight bytes: 4 for WAVE, 24 for the format chunk, 8 for the
    // data header, then the samples.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * channels * 2);
    PutU16(out, static_cast<uint16_t>(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float s : data) {
        // NaN and infinities become silence, because lround has no defined result for them.
        const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps 1.0 within int16_t; -1.0 gives -32767, which Decode returns as
        // about -0.99997.
        const long v = std::lround(c * 32767.0f);
        PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return out;
}

bool WavFile::Save(const AudioClip& clip, const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = Encode(clip);
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    {
        // The enclosing block closes the stream before the rename, since bytes may stay buffered
        // until then and some platforms refuse to rename an open file.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

}  // namespace Rv
