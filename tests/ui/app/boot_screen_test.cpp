// The boot screen as a user sees it: rendered offscreen, checked in grabbed images.

#include "app/boot_host.h"
#include "models/boot_status.h"
#include "render/boot_screen/boot_backdrop.h"
#include "render/boot_screen/boot_screen_model.h"
#include "utils/device_info.h"
#include "utils/icons.h"
#include "utils/theme.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPalette>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Accepts left-button presses and counts them, so tests can tell whether a click passed through
// the overlay to the item underneath.
class PressCounter : public QQuickItem {
public:
    // Without accepted buttons, the item would receive no press events at all.
    explicit PressCounter(QQuickItem *parent) : QQuickItem(parent) { setAcceptedMouseButtons(Qt::LeftButton); }
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        // Accepting the press keeps it from propagating any further.
        event->accept();
    }
};

class BootScreenTest : public ::testing::Test {
protected:
    // Builds an 800x600 window holding a BootHost that does not run startup and applies the given
    // options. It then waits until the window is exposed and the item named bootOverlay exists.
    void show(ValueMap options = {})
    {
        // Icon fonts are registered once per process. The static keeps the first result, and every
        // test asserts it.
        static const bool fonts = registerIconFonts();
        ASSERT_TRUE(fonts);
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(800, 600);
        host_ = new BootHost({}, &engine_, window_->contentItem(), /*runStartup=*/false);
        host_->setBootScreenOptions(std::move(options));
        host_->setSize(QSizeF(800, 600));
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return overlay() != nullptr; }, 5000));
    }

    // Resets the process-wide boot status so a stage or message set by one test does not carry
    // over into the next.
    void TearDown() override { processBootStatus().setValue(BootStatus()); }

    // Searches under the host by object name and returns null until the overlay has been created.
    QQuickItem *overlay() const { return host_->findChild<QQuickItem *>(QStringLiteral("bootOverlay")); }

    // Searches by object name under the window's content item, so it finds only items that exist
    // at that moment. The error items stay null until an error is shown.
    template <typename T = QQuickItem> T *find(const char *name) const
    {
        return window_->contentItem()->findChild<T *>(QString::fromLatin1(name));
    }

    QImage grab()
    {
        QImage image = window_->grabWindow();
        // With HARBOLT_SAVE_GRABS set, each grab is saved under the current test's name,
        // overwriting earlier grabs from the same test.
        if (!qEnvironmentVariableIsEmpty("HARBOLT_SAVE_GRABS"))
            image.save(QStringLiteral("%1/%2.png")
                           .arg(qEnvironmentVariable("HARBOLT_SAVE_GRABS"),
                                ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        return image;
    }

    static int countColor(const QImage &image, QColor color)
    {
        // Samples every second pixel in each direction, so an 800x600 image yields at most 400*300
        // = 120000 samples. Only exact RGB matches count, and alpha is ignored.
        int n = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                if (QColor(image.pixel(x, y)).rgb() == color.rgb())
                    ++n;
        return n;
    }

    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
    BootHost *host_ = nullptr;
};

} // namespace

TEST_F(BootScreenTest, LoadingViewIsTheBackgroundAloneWithoutSpinnerOrMessage)
{
    // Light theme mode pins the expected surface color to the light scheme, whatever the desktop
    // uses.
    show({{"theme_mode", "light"}});
    processBootStatus().setValue({BootStage::startingUp, std::nullopt, false});
    const QImage image = grab();
    // The default theme's surface.
    const QColor surface = parseTheme(Value(), Brightness::Light).colorScheme.at(ColorRole::Surface);
    // The window center shows the bare surface color, with no spinner or text drawn over it.
    EXPECT_EQ(QColor(image.pixel(400, 300)), surface);
    // More than 99% of the 120000 samples (800*600/4) must be the surface color, which puts the
    // threshold at 118800.
    EXPECT_GT(countColor(image, surface), 800 * 600 / 4 * 99 / 100);
}

TEST(BootScreenLook, OptionColorsAreColorTextsOverTheDefaultTheme)
{
    // The expected colors come from the theme parser run with no custom theme.
    const Theme light = parseTheme(Value(), Brightness::Light);
    const Theme dark = parseTheme(Value(), Brightness::Dark);
    struct Case {
        const char *name;
        ValueMap options;
        Brightness platform;
        QColor background, spinner, text;
    };
    const QColor lightSurface = light.colorScheme.at(ColorRole::Surface);
    const QColor lightPrimary = light.colorScheme.at(ColorRole::Primary);
    const QColor lightText = light.colorScheme.at(ColorRole::OnSurface);
    // Each case pairs a set of options and a desktop brightness with the expected background,
    // spinner and text colors.
    const Case cases[] = {
        {"defaults", {}, Brightness::Light, lightSurface, lightPrimary, lightText},
        {"defaults dark",
         {},
         Brightness::Dark,
         dark.colorScheme.at(ColorRole::Surface),
         dark.colorScheme.at(ColorRole::Primary),
         dark.colorScheme.at(ColorRole::OnSurface)},
        // The palette's red and its shades, not the web's.
        {"palette",
         {{"bgcolor_light", "red"}, {"spinner_color_light", "red700"}},
         Brightness::Light,
         QColor("#f44336"),
         QColor("#d32f2f"),
         lightText},
        {"roles and opacity",
         {{"bgcolor_light", "primary"}, {"spinner_color_light", "white54"}, {"text_color_light", "#102030,0.5"}},
         Brightness::Light,
         lightPrimary,
         QColor::fromRgb(255, 255, 255, 138),
         QColor::fromRgbF(0x10 / 255.0, 0x20 / 255.0, 0x30 / 255.0, 0.5)},
        {"the other brightness's keys and bad texts are no colors",
         {{"bgcolor_dark", "#000000"}, {"spinner_color_light", "no-such-color"}},
         Brightness::Light,
         lightSurface,
         lightPrimary,
         lightText},
        {"theme_mode wins over the desktop",
         {{"theme_mode", "DARK"}, {"bgcolor_dark", "onsurface"}},
         Brightness::Light,
         dark.colorScheme.at(ColorRole::OnSurface),
         dark.colorScheme.at(ColorRole::Primary),
         dark.colorScheme.at(ColorRole::OnSurface)},
    };
    // Colors are compared as #AARRGGBB strings so that alpha differences are caught and failures
    // print readable values tagged with the case name.
    for (const Case &c : cases) {
        const BootScreenModel::Look look = BootScreenModel::lookFor(c.options, c.platform);
        EXPECT_EQ(look.background.name(QColor::HexArgb), c.background.name(QColor::HexArgb)) << c.name;
        EXPECT_EQ(look.spinner.name(QColor::HexArgb), c.spinner.name(QColor::HexArgb)) << c.name;
        EXPECT_EQ(look.text.name(QColor::HexArgb), c.text.name(QColor::HexArgb)) << c.name;
    }
    // With no options, the error container colors are those of the default light scheme.
    const BootScreenModel::Look errorLook = BootScreenModel::lookFor({}, Brightness::Light);
    EXPECT_EQ(errorLook.errorContainer, light.colorScheme.at(ColorRole::ErrorContainer));
    EXPECT_EQ(errorLook.onErrorContainer, light.colorScheme.at(ColorRole::OnErrorContainer));
}

TEST_F(BootScreenTest, LightAndDarkFollowTheDesktopWhileTheScreenShows)
{
    // The application palette is global, so the original is saved here and set back at the end.
    const QPalette original = QGuiApplication::palette();
    show();
    processBootStatus().setValue({BootStage::startingUp, std::nullopt, false});
    const QColor lightSurface = parseTheme(Value(), Brightness::Light).colorScheme.at(ColorRole::Surface);
    const QColor darkSurface = parseTheme(Value(), Brightness::Dark).colorScheme.at(ColorRole::Surface);
    QPalette light = original;
    // A white window color makes the desktop read as light, and the dark color below makes it read
    // as dark.
    light.setColor(QPalette::Window, Qt::white);
    QGuiApplication::setPalette(light);
    // Each grab is retried for up to five seconds, because the screen may pick up the palette
    // change only after some event processing.
    QTRY_COMPARE_WITH_TIMEOUT(QColor(grab().pixel(400, 300)), lightSurface, 5000);

    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(20, 20, 20));
    QGuiApplication::setPalette(dark);
    QTRY_COMPARE_WITH_TIMEOUT(QColor(grab().pixel(400, 300)), darkSurface, 5000);
    QGuiApplication::setPalette(original);
}

TEST_F(BootScreenTest, LoadingViewShowsSpinnerAndStartupMessageInTheOptionColors)
{
    // Uppercase DARK still selects the dark keys, so bgcolor_dark, spinner_color_dark and
    // text_color_dark apply.
    show({{"theme_mode", "DARK"},
          {"spinner_size", 48},
          {"bgcolor_dark", "#102030"},
          {"spinner_color_dark", "#ff0000"},
          {"text_color_dark", "#00ff00"},
          {"startup_message", "Starting the engines"},
          {"prepare_message", "Preparing"}});
    processBootStatus().setValue({BootStage::startingUp, std::nullopt, false});
    QImage image;
    // The spinner animates; wait until a frame shows it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            image = grab();
            return countColor(image, QColor("#ff0000")) > 0;
        },
        5000));
    // The corner at (5,5) lies away from the spinner and text, so it shows the background.
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor("#102030")); // "DARK" reads as dark
    const QQuickItem *text = nullptr;
    // Looks for a visible item whose text property is the startup message. If several match, the
    // last one wins.
    for (QQuickItem *item : window_->contentItem()->findChildren<QQuickItem *>())
        if (item->property("text").toString() == "Starting the engines" && item->isVisible())
            text = item;
    ASSERT_NE(text, nullptr);
    // A positive height shows that the text was actually laid out.
    EXPECT_GT(text->height(), 0);
}

TEST_F(BootScreenTest, ErrorViewShowsTitleAndTheWholeMessage)
{
    show();
    // A multi-line message checks that the whole text reaches the error item unchanged.
    const QString console = "Traceback (most recent call last):\n  File \"main.py\", line 3\nRuntimeError: boom";
    processBootStatus().setValue({BootStage::startingUp, console, false});
    const QImage image = grab();
    // The default theme's error container.
    EXPECT_GT(countColor(image, BootScreenModel::lookFor({}, hostBrightness()).errorContainer), 1000);
    EXPECT_EQ(find<QQuickItem>("bootErrorMessage")->property("text").toString(), console);
    bool titled = false;
    for (QQuickItem *item : window_->contentItem()->findChildren<QQuickItem *>())
        titled |= item->isVisible() && item->property("text").toString() == "Error running app";
    EXPECT_TRUE(titled);

    // The stage decides the title: an error while starting up gives one title, and an error while
    // preparing gives the other.
    processBootStatus().setValue({BootStage::preparing, QString(""), false}); // an empty message is an error too
    bool startTitle = false;
    for (QQuickItem *item : window_->contentItem()->findChildren<QQuickItem *>())
        startTitle |= item->isVisible() && item->property("text").toString() == "Error starting app";
    EXPECT_TRUE(startTitle);
    EXPECT_TRUE(find<QQuickItem>("bootErrorMessage")->isVisible());
}

TEST_F(BootScreenTest, CopyPutsTheMessageOnTheClipboardAndSaysSo)
{
    show();
    processBootStatus().setValue({BootStage::startingUp, QString("the console text"), false});
    QQuickItem *button = find<QQuickItem>("bootCopyButton");
    ASSERT_NE(button, nullptr);
    // Clicks the button's center, mapped into scene coordinates, which QTest takes as window
    // coordinates.
    const QPointF center = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    QTest::mouseClick(window_.get(), Qt::LeftButton, {}, center.toPoint());
    // Checked with no wait, so the copy must happen while the click is being handled.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "the console text");
    EXPECT_TRUE(find<QQuickItem>("bootCopiedNotice")->isVisible());
}

TEST_F(BootScreenTest, OverlayGoesAtOnceWithoutFadeDuration)
{
    show();
    // Without fade_out_duration, the ready status hides the overlay immediately.
    processBootStatus().setValue({BootStage::startingUp, std::nullopt, true});
    EXPECT_FALSE(overlay()->isVisible());
}

TEST_F(BootScreenTest, OverlayFadesOverItsDurationAndLetsThePointerThrough)
{
    show({{"fade_out_duration", 1000}});
    QQuickItem *o = overlay();
    // The application under the overlay, standing in for the page: it counts the presses it gets.
    auto *page = new PressCounter(host_);
    page->setSize(host_->size());
    ASSERT_GT(o->z(), page->z());
    const QPoint middle(400, 300);

    QTest::mouseClick(window_.get(), Qt::LeftButton, {}, middle);
    EXPECT_EQ(page->presses, 0) << "the boot screen takes the pointer while it shows";

    processBootStatus().setValue({BootStage::startingUp, std::nullopt, true});
    // hiding turns true as soon as the fade starts, while the overlay stays visible for up to its
    // 1000 ms.
    EXPECT_TRUE(o->property("hiding").toBool());
    ASSERT_TRUE(o->isVisible()); // still fading
    QTest::mouseClick(window_.get(), Qt::LeftButton, {}, middle);
    EXPECT_EQ(page->presses, 1) << "a click during the fade reaches the page";
    // Once the fade ends, the overlay becomes invisible and reports itself hidden.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !o->isVisible(); }, 5000));
    EXPECT_TRUE(o->property("hidden").toBool());
}

TEST_F(BootScreenTest, OverlayComesBackWhileTheSessionIsLostOrFailedAndGoesWhenItRecovers)
{
    // A short fade keeps the waits below brief.
    show({{"fade_out_duration", 300}});
    QQuickItem *o = overlay();
    const BootStatus ready{BootStage::startingUp, std::nullopt, true};
    processBootStatus().setValue(ready);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !o->isVisible(); }, 5000));

    // Reconnecting: the loading view, at once and at full opacity.
    processBootStatus().setValue({BootStage::startingUp, std::nullopt, false});
    // Going back to not-ready shows the overlay at once and at full opacity, instead of fading it
    // in.
    EXPECT_TRUE(o->isVisible());
    EXPECT_EQ(o->opacity(), 1.0);
    // No error view: it is made only when there is an error to show.
    EXPECT_EQ(find<QQuickItem>("bootErrorMessage"), nullptr);

    // Recovered, then failed for good (a crash, or the program's error end).
    processBootStatus().setValue(ready);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !o->isVisible(); }, 5000));
    // A message arriving with the not-ready status brings the overlay back, with the error view
    // built and showing the message.
    processBootStatus().setValue({BootStage::startingUp, QStringLiteral("the session crashed"), false});
    EXPECT_TRUE(o->isVisible());
    auto *message = find<QQuickItem>("bootErrorMessage");
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->property("text").toString(), "the session crashed");
    // The overlay takes the pointer again: the page under it is not usable.
    EXPECT_FALSE(o->property("hiding").toBool());
}

// The first frame of a plain boot screen is the backdrop: the background color alone, over the
// whole window, taking the pointer; anything more to show makes the overlay at once instead.
TEST(BootBackdropTest, DrawsTheBackgroundAndIsUsedOnlyWhenNothingElseShows)
{
    struct Case {
        const char *name;
        ValueMap options;
        bool backdrop;
    };
    // Only a plain screen, with or without a fade and theme mode, gets the backdrop. A spinner or
    // either message needs the full overlay.
    const Case cases[] = {
        {"plain", {}, true},
        {"fade only", {{"fade_out_duration", 300}, {"theme_mode", "dark"}}, true},
        {"spinner", {{"spinner_size", 48}}, false},
        {"startup message", {{"startup_message", "Starting"}}, false},
        {"prepare message", {{"prepare_message", "Unpacking"}}, false},
    };
    // A default-constructed status is shared by every model built here.
    ObservableBootStatus status;
    for (const Case &c : cases)
        EXPECT_EQ(BootBackdrop::enoughFor(BootScreenModel(&status, c.options)), c.backdrop) << c.name;

    QQuickWindow window;
    window.resize(200, 150);
    // Dark mode together with bgcolor_dark makes the expected backdrop color explicit.
    BootScreenModel model(&status, {{"theme_mode", "dark"}, {"bgcolor_dark", "#123456"}});
    auto *page = new PressCounter(window.contentItem());
    page->setSize(QSizeF(200, 150));
    // The backdrop is added after the counter as its sibling, so it stacks above it.
    new BootBackdrop(&model, window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.grabWindow();
    // Opposite corners both show the background color, so the backdrop covers the whole window.
    EXPECT_EQ(QColor(image.pixel(10, 10)), QColor("#123456"));
    EXPECT_EQ(QColor(image.pixel(190, 140)), QColor("#123456"));
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(100, 75));
    // The click at the center is taken by the backdrop and never reaches the counter.
    EXPECT_EQ(page->presses, 0);
}
