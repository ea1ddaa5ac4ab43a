/*
 * Checks 16-bit PCM WAV coding by encoding clips to bytes in memory and decoding them again, then
 * by decoding headers patched to be unreadable or to claim too much data. A refusal is matched
 * against its exact reason string, so rewording a reason breaks these checks. The last test goes
 * through disk: it saves a clip under the fixture's data root and loads it by name through the
 * clip library, whose shared state is cleared at both ends.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/WavFile.h"
#include "engine/platform/Application.h"
#include "tests/support/EngineFixture.h"

namespace Rv {
namespace {

TEST(WavFile, RoundTripKeepsRateChannelsAndSamples) {
    std::vector<float> samples;
    // The ramp runs from -20/20 = -1 to 19/20 = 0.95. Its 300 interleaved values over 2 channels
    // give the 150 that Samples() must report.
    for (int i = 0; i < 300; ++i)
        samples.push_back(static_cast<float>(i % 40 - 20) / 20.0f);  // incl. -1 and 0.95
    const AudioClip clip("ramp", 22050, 2, samples);
    const WavReadResult back = WavFile::Decode(WavFile::Encode(clip), "ramp");
    ASSERT_TRUE(back.Ok()) << back.error;
    EXPECT_EQ(back.clip->Frequency(), 22050);
    EXPECT_EQ(back.clip->Channels(), 2);
    ASSERT_EQ(back.clip->Samples(), 150);
    // Sixteen-bit storage rounds, so values may differ by 1/16384, which is two steps of 1/32768.
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_NEAR(back.clip->Data()[i], samples[i], 1.0 / 16384) << i;
}

// Encodes a valid one-sample mono file, then overwrites the low byte of four little-endian header
// fields. Arguments must stay below 256, and the buffer still holds 2 data bytes whatever
// dataBytes says.
std::vector<uint8_t> Header(uint16_t format, uint16_t channels, uint16_t bits, uint32_t dataBytes) {
    const AudioClip one("x", 8000, 1, std::vector<float>(1, 0.0f));
    std::vector<uint8_t> b = WavFile::Encode(one);
    b[20] = static_cast<uint8_t>(format);
    b[22] = static_cast<uint8_t>(channels);
    b[34] = static_cast<uint8_t>(bits);
    b[40] = static_cast<uint8_t>(dataBytes);
    return b;
}

TEST(WavFile, RefusesWhatItCannotRead) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::string reason;
    };
    std::vector<uint8_t> noData = Header(1, 1, 16, 2);
    // Cuts the file just before the data chunk, whose id starts at byte 36 and whose size is at
    // byte 40.
    noData.resize(36);
    const std::vector<Case> cases = {
        {{}, "not a RIFF/WAVE file"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE file"},
        {Header(3, 1, 16, 2), "not PCM (format 3)"},
        {Header(1, 1, 8, 2), "not 16-bit (8 bits)"},
        {Header(1, 3, 16, 2), "unsupported channel count 3"},
        {noData, "no data chunk"},
    };
    for (const Case& c : cases) {
        const WavReadResult r = WavFile::Decode(c.bytes, "bad");
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(r.error, c.reason);
    }
}

TEST(WavFile, DataChunkLongerThanTheFileReadsWhatIsThere) {
    const std::vector<uint8_t> b = Header(1, 1, 16, 200);  // claims 200 bytes, holds 2
    const WavReadResult r = WavFile::Decode(b, "cut");
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.clip->Samples(), 1);
}

class AudioClipLibraryTest : public Testing::EngineFixture {};

TEST_F(AudioClipLibraryTest, LoadsByNameFromTheContentFolderAndRefusesPaths) {
    AudioClipLibrary::Clear();
    Application::s.contentPath = dataRoot.string();
    std::filesystem::create_directories(dataRoot / "Audio");
    ASSERT_TRUE(WavFile::Save(AudioClip("Beep", 22050, 1, std::vector<float>(100, 0.5f)),
                              dataRoot / "Audio" / "Beep.wav"));

    const auto clip = AudioClipLibrary::Load("Beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "Beep");
    EXPECT_EQ(clip->Samples(), 100);
    EXPECT_EQ(AudioClipLibrary::Load("Beep"), clip);  // decoded once

    EXPECT_FALSE(AudioClipLibrary::Load("Missing"));
    EXPECT_TRUE(log.Contains("[Audio] clip Missing not loaded: Cannot read 'Audio/Missing.wav': not found"));
    EXPECT_FALSE(AudioClipLibrary::Load("../Audio/Beep"));
    EXPECT_TRUE(log.Contains("[Audio] invalid clip name: ../Audio/Beep"));
    AudioClipLibrary::Clear();
}

}  // namespace
}  // namespace Rv
