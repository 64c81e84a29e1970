/*
 * Checks which links may be opened and what is kept of them. The opener runs mostly in recording
 * mode, where accepted links land in a list that the tests read; refused ones return false, stay
 * out of the list and leave one warning in the log.
 */
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

using Engine::UrlOpener;
using Engine::UrlOpenMode;

namespace
{

struct UrlCase
{
    const char* name;
    // A std::string because the longest case is built at run time.
    std::string url;
    bool allowed;
};

// Keeps failure output on one line: a line break is shown as \n and text beyond 40 characters is
// cut and marked with dots.
void PrintTo(const UrlCase& c, std::ostream* os)
{
    std::string shown;
    for (const char ch : c.url.substr(0, 40))
    {
        shown += ch == '\n' ? std::string("\\n") : std::string(1, ch);
    }
    *os << '"' << shown << (c.url.size() > 40 ? "...\"" : "\"");
}

class UrlChecks : public ::testing::TestWithParam<UrlCase>
{
};

} // namespace

TEST_P(UrlChecks, OnlyWebAndMailLinksOpen)
{
    UrlOpener opener(UrlOpenMode::Recording);
    EXPECT_EQ(opener.Open(GetParam().url), GetParam().allowed);
    EXPECT_EQ(opener.OpenedUrls().size(), GetParam().allowed ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Links, UrlChecks,
    ::testing::Values(
        UrlCase{"SecureWebLink", "https://example.org/derby?x=1", true},
        UrlCase{"PlainWebLinkWithPort", "http://localhost:8080/", true},
        UrlCase{"UpperCaseScheme", "HTTPS://Example.org", true},
        UrlCase{"MailLink", "mailto:team@example.org", true}, UrlCase{"Empty", "", false},
        UrlCase{"LocalFile", "file:///etc/passwd", false}, UrlCase{"Script", "javascript:alert(1)", false},
        UrlCase{"FileTransfer", "ftp://example.org", false}, UrlCase{"SchemeWithoutHost", "https://", false},
        UrlCase{"PathWithoutHost", "https:///path", false}, UrlCase{"MailWithoutAddress", "mailto:", false},
        UrlCase{"Space", "https://example.org/a b", false},
        UrlCase{"LineBreak", "https://example.org/\n--flag", false},
        UrlCase{"NoScheme", "example.org", false},
        UrlCase{"TooLong", "https://example.org/" + std::string(UrlOpener::MAX_URL_LENGTH, 'a'), false}),
    TestSupport::CaseName{});

TEST(UrlOpener, RecordsInOrderAndRefusalsWarnWithoutTheLink)
{
    Engine::LogCapture log;
    UrlOpener opener(UrlOpenMode::Recording);
    opener.Open("https://example.org/one");
    opener.Open("smb://server/share?token=SECRET");
    opener.Open("mailto:someone@example.org");
    EXPECT_EQ(opener.OpenedUrls(),
              (std::vector<std::string>{"https://example.org/one", "mailto:someone@example.org"}));
    ASSERT_EQ(log.Lines().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(log.Lines()[0].rfind("warning: [Url]", 0), 0u) << log.Lines()[0];
    // The warning names the scheme to help find the cause, but must not repeat the query, which
    // may carry a token.
    EXPECT_TRUE(log.Contains("smb"));
    EXPECT_FALSE(log.Contains("SECRET"));
}

TEST(UrlOpener, SystemModeNeverPassesOnARefusedLink)
{
    UrlOpener opener(UrlOpenMode::System);
    EXPECT_FALSE(opener.Open("file:///bin/sh"));
    EXPECT_TRUE(opener.OpenedUrls().empty());
}
