// Opening web pages: what is accepted, that nothing is left behind, and that refusals keep
// the address out of the log.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>

#include "engine/services/RenderView.h"
#include "engine/services/UrlOpener.h"
#include "support/Harness.h"

namespace engine {
namespace {

TEST(UrlOpenerTest, AcceptsOnlyPlainHttpsAddresses) {
    struct Case {
        std::string url;
        bool ok;
    };
    // The last address is 8 + 2100 = 2108 characters long and its host is nothing but letters, so
    // its length is what gets it refused. The scheme is matched in exact case, which is why the
    // upper-case one is refused too.
    const Case cases[] = {
        {"https://quorvel.com/privacy-policy", true},
        {"https://play.google.com/store/apps/developer?id=Quorvel", true},
        {"http://quorvel.com/", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"HTTPS://quorvel.com/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://quorvel.com/a b", false},
        {"https://quorvel.com/\n--help", false},
        {"-https://quorvel.com/", false},
        {"https://" + std::string(2100, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(isOpenableUrl(c.url), c.ok) << c.url;
}

TEST(UrlOpenerTest, StartsTheProgramWithoutLeavingAChildBehind) {
    Harness harness;
    EXPECT_TRUE(openUrlWith("true", "https://quorvel.com/privacy-policy"));
    // waitpid gives 0 while a child still runs and a pid when one waits to be reaped; -1 with
    // ECHILD means there is no child at all. errno is zeroed first so that an older ECHILD cannot
    // pass for this one.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD) << "the opener was reaped or handed to init";
}

TEST(UrlOpenerTest, RefusalIsLoggedWithoutTheAddress) {
    Harness harness;
    EXPECT_FALSE(openUrlWith("true", "http://quorvel.com/?token=secret"));
    EXPECT_TRUE(harness.hasLog("refused"));
    EXPECT_FALSE(harness.hasLog("secret"));
}

TEST(RenderViewTest, CreatedOnceAndRenamed) {
    // The view is shared by the whole process, so one left by an earlier test has to go first.
    RenderView::destroy();
    EXPECT_EQ(RenderView::getInstance(), nullptr);
    RenderView* view = RenderView::create("QuorvelCasino");
    EXPECT_EQ(RenderView::create("Other"), view);
    EXPECT_EQ(view->getWindowName(), "Other");
    RenderView::destroy();
}

}  // namespace
}  // namespace engine
