/*
 * Tests route handling. normalizeRouteInformation cuts any URI down to path, query and fragment,
 * with "/" for an empty path. RouteState and the local provider emit only on real changes. The
 * deep-linking bootstrap holds the first non-empty link pushed after install until it is taken,
 * and stops capturing once the router is ready.
 */
#include "routing/deep_linking_bootstrap.h"
#include "routing/route_state.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(RouteInformation, NormalisingKeepsPathQueryAndFragmentOnly)
{
    struct Case {
        const char *in;
        const char *out;
    };
    // Scheme, user, host and port are dropped, and an empty path becomes "/". A bare "?" and
    // percent escapes are kept as written.
    for (const Case &c : {Case{"app://x/a/b?x=1#f", "/a/b?x=1#f"}, Case{"", "/"}, Case{"/a?b=1#c", "/a?b=1#c"},
                          Case{"https://user@host:8080/settings", "/settings"}, Case{"/", "/"},
                          Case{"/a?", "/a?"}, Case{"/with%20space", "/with%20space"}, Case{"?q=1", "/?q=1"}}) {
        const RouteInformation info = normalizeRouteInformation({QUrl(QString::fromUtf8(c.in)), 5});
        EXPECT_EQ(RouteParser::parseRouteInformation(info), c.out) << c.in;
        EXPECT_EQ(info.state, QVariant(5)); // the state object stays
    }
    // Restoring a route string and parsing it again gives the same string back.
    EXPECT_EQ(RouteParser::parseRouteInformation(RouteParser::restoreRouteInformation("/x?y=1")), "/x?y=1");
}

TEST(RouteState, NotifiesOnlyRealChanges)
{
    RouteState state;
    QSignalSpy spy(&state, &RouteState::routeChanged);
    state.setRoute("/a");
    state.setRoute("/a");
    state.setRoute("/b");
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(state.route(), "/b");
}

TEST(LocalRouteInformationProvider, StoresNormalisedChangesOnly)
{
    MivoLocalRouteInformationProvider provider({QUrl("app://h"), {}});
    EXPECT_EQ(provider.value().uri.toString(), "/");
    QSignalSpy spy(&provider, &MivoLocalRouteInformationProvider::valueChanged);
    provider.routerReportsRouteInformation({QUrl("x://y/"), {}}); // the same once normalised
    provider.routerReportsRouteInformation({QUrl("/p?q=1"), {}});
    // The same URI with a different state still counts as a change.
    provider.routerReportsRouteInformation({QUrl("/p?q=1"), 7}); // a new state counts
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(provider.value().uri.toString(), "/p?q=1");
}

TEST(DeepLinkingBootstrap, CapturesTheFirstNonEmptyLinkUntilTheRouterIsReady)
{
    // instance() returns one shared bootstrap, and this test leaves it uninstalled by marking the
    // router ready at the end.
    MivoDeepLinkingBootstrap &b = MivoDeepLinkingBootstrap::instance();
    EXPECT_FALSE(b.didPushRouteInformation({QUrl("/early"), {}})); // not installed: not taken
    b.install();
    EXPECT_FALSE(b.didPushRouteInformation({QUrl(), {}})); // "" is never captured
    EXPECT_TRUE(b.didPushRouteInformation({QUrl("/deep?id=3"), {}}));
    // Only the first link is kept; later pushes are refused even before it is taken.
    EXPECT_FALSE(b.didPushRouteInformation({QUrl("/second"), {}}));
    const auto captured = b.takeCaptured();
    ASSERT_TRUE(captured);
    EXPECT_EQ(captured->uri.toString(), "/deep?id=3");
    EXPECT_FALSE(b.takeCaptured()); // taken once
    // Marking the router ready also uninstalls the bootstrap, so later links are no longer
    // captured.
    b.markRouterReady();
    EXPECT_FALSE(b.isInstalled());
    EXPECT_FALSE(b.didPushRouteInformation({QUrl("/late"), {}}));
}
