// The catalogue parser, as ContentManager calls it, and the record helpers the views use on what
// it returns.
#include <cstdint>
#include <exception>
#include <string_view>

#include "services/content/CMSData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const Tenvar::CMSData content = Tenvar::ParseCMSData(std::string_view(reinterpret_cast<const char*>(data), size));
        int sink = 0;
        for (const Tenvar::CMSPage& page : content.pages) sink ^= page.TagsMask();
        for (const Tenvar::CMSTutorial& tutorial : content.tutorials) sink ^= tutorial.PageCount();
        for (const Tenvar::CMSQuizQuestion& question : content.quizQuestions) sink ^= question.IsCorrectAnswer(0);
        (void)sink;
    } catch (const std::exception&) {
    }
    return 0;
}
