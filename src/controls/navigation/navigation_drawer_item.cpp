/*
 * Builds and lays out a navigation drawer from a control's settings, theme fallbacks and
 * "controls" children. read turns destinations into NavButtons with matching tile surfaces and
 * keeps a ControlWidget for every other child, recording the child order in entries_. layout walks
 * entries_ top down to measure and, when placing, positions the background, tiles, buttons and
 * their icon and label slots, mirroring x for right-to-left. buttonActivated records a tapped
 * index and hands it to nav::select. read has to run before layout, because layout indexes
 * buttons_ and tileBackgrounds_ by the button numbers read stored in entries_.
 */
#include "controls/navigation/navigation_drawer_item.h"

#include "models/control.h"
#include "render/theme_object.h"
#include "utils/colors.h"
#include "utils/log.h"

namespace {

// Used when the control sets no "width"; layout still caps it at the host's maximum width.
constexpr double kDrawerWidth = 360;
constexpr double kTileHeight = 56;
constexpr double kCornerRadius = 16;
// Gap above the first entry, counted the same way in both measuring and placing.
constexpr double kTopPadding = 12;

} // namespace

void NavigationDrawerItem::read(Control &c)
{
    ThemeObject *t = theme();
    if (!t)
        return;
    qCDebug(lcControls).noquote().nospace() << "NavigationDrawer build: " << c.id();
    const char *section = "navigation_drawer_theme";
    // The control's own value wins, and only a null value falls back to the
    // navigation_drawer_theme entry of the same key.
    auto themed = [&](const char *key) -> const Value & {
        const Value &own = plainValue(c, key);
        return own.isNull() ? nav::themeValue(t, section, key) : own;
    };
    selected_ = getInt(c, "selected_index", 0);
    width_ = getDouble(c, "width");
    tilePadding_ = parseEdgeInsets(themed("tile_padding"), EdgeInsets{12, 0, 12, 0});

    if (!background_) {
        background_ = new Surface(this);
        // At -10 the background stays under the tile surfaces (-5) and the buttons.
        background_->setZ(-10);
    }
    background_->setColor(parseColor(themed("bgcolor"), scheme()).value_or(t->surfaceContainerLow()));
    background_->setElevation(readDouble(themed("elevation"), "elevation").value_or(1));
    background_->setShadowColor(parseColor(themed("shadow_color"), scheme()).value_or(Qt::transparent));
    const bool rtl = isRtl();
    const double r = kCornerRadius;
    // Right-to-left swaps the radius order so the rounded corners stay on the drawer's end side.
    background_->setShape(OutlinedBorder{OutlinedBorder::Type::RoundedRectangle, std::nullopt,
                                         rtl ? BorderRadius{r, 0, r, 0} : BorderRadius{0, r, 0, r}, 0});
    const QColor indicator = parseColor(themed("indicator_color"), scheme()).value_or(t->secondaryContainer());
    const OutlinedBorder shape = parseOutlinedBorder(themed("indicator_shape"), scheme())
                                     .value_or(OutlinedBorder{OutlinedBorder::Type::Stadium, std::nullopt, {}, 0});
    TextStyle label = typeScale("labelLarge");

    // Destinations count in order; other children stand as themselves.
    std::vector<Control *> dests;
    std::vector<Entry> entries;
    QHash<Control *, ControlWidget *> others;
    // Destinations get consecutive button numbers from 0 in child order, so children [heading,
    // destination, divider, destination] give entries [-1, 0, -1, 1], and "selected_index" 1 means
    // the second destination.
    for (Control *child : childControls(c, "controls")) {
        if (child->typeName() == QLatin1String("NavigationDrawerDestination")) {
            child->setNotifyParent(true);
            entries.push_back({int(dests.size()), nullptr});
            dests.push_back(child);
            continue;
        }
        // take removes the child's widget from the old map, so whatever is left in others_ after
        // the loop belongs to children that are gone and is retired below.
        ControlWidget *w = others_.take(child);
        if (!w)
            w = ControlWidget::create(child, this);
        others.insert(child, w);
        entries.push_back({-1, w});
    }
    for (ControlWidget *w : std::as_const(others_))
        w->retire();
    others_ = std::move(others);
    entries_ = std::move(entries);

    syncButtons(buttons_, dests.size());
    // Tile surfaces are trimmed or grown to the destination count so index i matches buttons_[i].
    while (tileBackgrounds_.size() > dests.size()) {
        delete tileBackgrounds_.back();
        tileBackgrounds_.pop_back();
    }
    while (tileBackgrounds_.size() < dests.size()) {
        auto *s = new Surface(this);
        s->setZ(-5);
        tileBackgrounds_.push_back(s);
    }
    for (size_t i = 0; i < dests.size(); ++i) {
        Control &d = *dests[i];
        // A negative or too large selected_ matches no destination, so none is drawn selected.
        const bool selected = int64_t(i) == selected_;
        ContentChoice icon = iconOrControl(d, "icon");
        if (selected)
            if (ContentChoice s = iconOrControl(d, "selected_icon"); s.kind != ContentChoice::Kind::None)
                icon = s;
        ContentChoice text = textOrControl(d, "label");
        if (text.kind == ContentChoice::Kind::None) {
            // Forced to Text so a destination without a label still gets text content instead of
            // none.
            text.kind = ContentChoice::Kind::Text; // an empty text
        }
        TextStyle style = label;
        style.color = selected ? t->onSecondaryContainer() : t->onSurfaceVariant();
        NavButton *b = buttons_[i];
        b->setContent(icon, text);
        b->setLook(selected ? indicator : QColor(Qt::transparent), shape,
                   selected ? t->onSecondaryContainer() : t->onSurface(),
                   selected ? t->onSecondaryContainer() : t->onSurfaceVariant(), 24, style);
        // Disabled when either the whole drawer or this destination is disabled.
        const bool disabled = isDisabled() || ::isDisabled(d);
        b->setDisabled(disabled, disabled);
        tileBackgrounds_[i]->setColor(colorOf(d, "bgcolor").value_or(Qt::transparent));
        tileBackgrounds_[i]->setShape(shape);
    }
}

void NavigationDrawerItem::buttonActivated(size_t index)
{
    Control *c = control();
    // Ignores a tap once the control is gone or when the index is past the buttons.
    if (!c || index >= buttons_.size())
        return;
    qCDebug(lcControls).noquote() << QStringLiteral("Selected index: %1").arg(index);
    // Stored before nav::select so selectedIndex() reflects the tap at once; the next read takes
    // it again from "selected_index".
    selected_ = int64_t(index);
    nav::select(*c, int64_t(index));
}

QSizeF NavigationDrawerItem::layout(const BoxConstraints &constraints, bool place)
{
    // For example "width" 400 in a host allowing 300 gives 300.
    const double w = std::min(width_.value_or(kDrawerWidth), constraints.maxWidth);
    // As high as allowed; in an unbounded column, as high as its content.
    double contentH = kTopPadding;
    for (const Entry &e : entries_) {
        if (e.button >= 0)
            contentH += kTileHeight + tilePadding_.vertical();
        else if (e.widget->takesSpace())
            contentH += e.widget->measure(box::loose({w, BoxConstraints::kInfinity})).height();
    }
    const double h = box::boundedHeight(constraints) ? constraints.maxHeight : contentH;
    const QSizeF size = constraints.constrain({w, h});
    if (!place)
        return size;
    // Clipped because the entries can run past a bounded height.
    setClip(true);
    const bool rtl = isRtl();
    background_->setPosition({0, 0});
    background_->setSize(size);
    double y = kTopPadding;
    for (const Entry &e : entries_) {
        if (e.button < 0) {
            if (!e.widget->takesSpace())
                continue;
            // Other children get the full width loosely and sit at the start edge, which is the
            // right edge for right-to-left.
            const QSizeF s = e.widget->measure(box::loose({size.width(), BoxConstraints::kInfinity}));
            e.widget->setPosition({rtl ? size.width() - s.width() : 0, y});
            e.widget->setSize(s);
            y += s.height();
            continue;
        }
        NavButton *b = buttons_[size_t(e.button)];
        // The tile is inset by the tile padding and shrinks by its horizontal part, never below
        // zero width.
        const QRectF tile(tilePadding_.left, y + tilePadding_.top,
                          std::max(0.0, size.width() - tilePadding_.horizontal()), kTileHeight);
        b->setPosition(tile.topLeft());
        b->setSize(tile.size());
        tileBackgrounds_[size_t(e.button)]->setPosition(tile.topLeft());
        tileBackgrounds_[size_t(e.button)]->setSize(tile.size());
        b->indicator()->setPosition({0, 0});
        b->indicator()->setSize(tile.size());
        // The icon starts 16 from the tile's start and the label 12 after it, with 24 kept free at
        // the end; a 336 wide tile with a 24 wide icon gives the label x 52 and at most 260 width.
        double x = 16;
        if (IconSlot *ic = b->icon()) {
            const QSizeF s = ic->measure(box::loose({tile.width(), kTileHeight}));
            ic->setPosition({rtl ? tile.width() - x - s.width() : x, (kTileHeight - s.height()) / 2});
            ic->setSize(s);
            x += s.width() + 12;
        }
        if (TextSlot *l = b->label()) {
            const QSizeF s = l->measure(box::loose({std::max(0.0, tile.width() - x - 24), kTileHeight}));
            l->setPosition({rtl ? tile.width() - x - s.width() : x, (kTileHeight - s.height()) / 2});
            l->setSize(s);
        }
        // Advances by exactly what measuring counted, so placement and the measured height agree.
        y += kTileHeight + tilePadding_.vertical();
    }
    return size;
}
