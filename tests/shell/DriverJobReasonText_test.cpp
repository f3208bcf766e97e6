// Every reason a print-queue job can be refused or end with has its
// operator's text in each language (the built-in Chinese, the English and
// the Turkish modules), with the same values as the queue's fixed English;
// a reason added without its translations fails here.

#include "ui/common/DriverJobReasonText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "TestPaths.h"
#include "platform/qt/LanguageModule.h"

namespace {

// The %n marks a format fills.
std::multiset<std::string> Marks(const std::string& format) {
    std::multiset<std::string> marks;
    for (std::size_t i = 0; i + 1 < format.size(); ++i)
        if (format[i] == '%' && format[i + 1] >= '1' && format[i + 1] <= '9') marks.insert(format.substr(i, 2));
    return marks;
}

bool HasChinese(const std::string& text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0xE3 && u <= 0xE9) return true;
    }
    return false;
}

TEST(DriverJobReasonText, EveryReasonHasItsTextInEachLanguageWithTheQueuesValues) {
    for (const char* module : {"StResEng_x64.qm", "StResTur_x64.qm"}) {
        platform::qt::LanguageModule language;
        ASSERT_TRUE(language.Load(stelmar_test::BinDir() + "/" + module)) << module;
        for (int i = static_cast<int>(DriverJobWhy::Prefix); i < static_cast<int>(DriverJobWhy::Count); ++i) {
            const auto why = static_cast<DriverJobWhy>(i);
            const DriverJobReason::Entry& entry = DriverJobReason::EntryOf(why);
            const std::string shown = DriverJobReasonText::Format(why);
            SCOPED_TRACE(std::string(module) + ": " + entry.queue);
            EXPECT_NE(shown, entry.chinese) << "no translation";
            EXPECT_FALSE(HasChinese(shown)) << shown;
            EXPECT_FALSE(shown.empty());
            EXPECT_EQ(Marks(shown), Marks(entry.queue)) << shown;
            EXPECT_EQ(Marks(entry.chinese), Marks(entry.queue)) << entry.chinese;
            const bool words = std::any_of(entry.queue, entry.queue + std::strlen(entry.queue),
                                           [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
            EXPECT_EQ(HasChinese(entry.chinese), words) << "the built-in text is Chinese: " << entry.chinese;
        }
    }
}

// A reason and its values, told to the queue and to the operator: the same
// numbers and words in both, each in its own language.
TEST(DriverJobReasonText, ValuesAndNestedReasonsFillBothTexts) {
    const DriverJobReason cancelled(
        DriverJobWhy::Cancelled,
        {DriverJobReason(DriverJobWhy::PrintedPasses, {DriverJobReason::Value(2), DriverJobReason::Value(7),
                                                       DriverJobReason::Value("28.6")})});
    const DriverJobReason box(DriverJobWhy::StartRefusedBox, {DriverJobReason::Value("Kutu\nmetni %1")});
    const struct {
        const char* module;
        DriverJobReason reason;
        const char* queue;
        const char* shown;
    } cases[] = {
        {"", cancelled, "cancelled; the board printed 2 of 7 passes (28.6 %)",
         "打印队列作业：已取消；板卡打印了7个PASS中的2个（28.6 %）"},
        {"StResEng_x64.qm", cancelled, "cancelled; the board printed 2 of 7 passes (28.6 %)",
         "driver job: cancelled; the board printed 2 of 7 passes (28.6 %)"},
        {"StResTur_x64.qm", cancelled, "cancelled; the board printed 2 of 7 passes (28.6 %)",
         "kuyruk işi: iptal edildi; kart 7 geçişin 2 tanesini bastı (28.6 %)"},
        // A value's own marks are no marks; the status field takes one line.
        {"StResTur_x64.qm", box, "the print start refused the job: Kutu\nmetni %1",
         "kuyruk işi: yazdırma başlatma işi reddetti: Kutu metni %1"},
    };
    for (const auto& c : cases) {
        platform::qt::LanguageModule language;
        if (*c.module) {
            ASSERT_TRUE(language.Load(stelmar_test::BinDir() + "/" + c.module));
        }
        EXPECT_EQ(c.reason.QueueText(), c.queue) << c.module;
        EXPECT_EQ(DriverJobReasonText::Shown(c.reason).toStdString(), c.shown) << c.module;
    }
}

}  // namespace
