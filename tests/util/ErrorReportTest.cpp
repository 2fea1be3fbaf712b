#include "util/AbandonOperation.h"
#include "util/ErrorReport.h"
#include "util/ResString.h"

#include <gtest/gtest.h>

namespace {

class RecordingSink final : public ErrorReportSink {
public:
    RecordingSink() { SetErrorReportSink(this); }
    ~RecordingSink() override { SetErrorReportSink(nullptr); }
    void ShowErrorBox(const QString& caption, const QString& text) override
    {
        ++shown;
        lastCaption = caption;
        lastText = text;
    }
    int shown = 0;
    QString lastCaption, lastText;
};

TEST(ErrorReport, ShowsMessageAndLocationThenAbandons)
{
    RecordingSink sink;
    EXPECT_THROW(ReportError(MakeErrorCode(0x2C, 25, 297), "IsOpen()"), AbandonOperation);
    EXPECT_EQ(sink.shown, 1);
    EXPECT_EQ(sink.lastText, QStringLiteral("IsOpen()\n[UTIL: 025.00297]"));
    EXPECT_EQ(sink.lastCaption, QStringLiteral("Tessary for Windows"));
}

TEST(ErrorReport, UnknownLibraryIsNamedAfterTheModule)
{
    RecordingSink sink;
    EXPECT_THROW(ReportError(MakeErrorCode(0x01, 4, 268), "Assertion failure."), AbandonOperation);
    EXPECT_TRUE(sink.lastText.endsWith(QStringLiteral(": 004.00268]")));
    EXPECT_TRUE(sink.lastText.contains(QStringLiteral("[TEST_UTIL")));
}

TEST(ErrorReport, LongMessageIsCutButKeepsItsLocation)
{
    RecordingSink sink;
    const std::string longText(600, 'x');
    EXPECT_THROW(ReportError(MakeErrorCode(0x2C, 1, 51), "%s", longText.c_str()), AbandonOperation);
    EXPECT_LE(sink.lastText.size(), 511);
    EXPECT_TRUE(sink.lastText.endsWith(QStringLiteral("\n[UTIL: 001.00051]")));
}

TEST(ResString, LoadsCompiledInTexts)
{
    EXPECT_EQ(LoadResString(57345), QStringLiteral("Ready"));
    EXPECT_EQ(LoadResString(1), QString());
}

} // namespace
