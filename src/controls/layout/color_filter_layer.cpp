/*
 * Moves a host item's visual children into a "surface" item and adds a ColorFilterEffect beside it
 * while the host's window draws through an RHI scene graph, and moves them back otherwise. assign
 * creates, updates or drops the layer held in a unique_ptr slot. setFilter sends the filter
 * straight to a live effect, or else rechecks the window through follow, which also runs on each
 * window change. activate builds the surface before the effect, and deactivate deletes the effect
 * before it moves the children back and deletes the surface.
 */
#include "controls/layout/color_filter_layer.h"

#include "render/element_factory.h"
#include "utils/log.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QVector4D>

#include <vector>

namespace {

// The shader picks the mode by the enum's index.
static_assert(EnumTraits<BlendMode>::names.size() == 29 && int(BlendMode::Luminosity) == 28,
              "shaders/color_filter.frag numbers the blend modes as BlendMode does");

// False for a null window and for the software renderer, so the layer stays inactive there.
bool drawsShaderEffects(const QQuickWindow *window)
{
    return window && QSGRendererInterface::isApiRhiBased(window->rendererInterface()->graphicsApi());
}

// With an empty `stays`, every child moves.
void moveChildren(QQuickItem *from, QQuickItem *to, const std::function<bool(const QQuickItem *)> &stays)
{
    // A copy: moving edits the list. The order (and so the stacking) is kept.
    const QList<QQuickItem *> children = from->childItems();
    for (QQuickItem *child : children)
        if (!stays || !stays(child))
            child->setParentItem(to);
}

} // namespace

ColorFilterLayer::ColorFilterLayer(QQuickItem *host, std::function<bool(const QQuickItem *)> staysOutside)
    : host_(host), staysOutside_(std::move(staysOutside))
{
    connect(host_, &QQuickItem::windowChanged, this, &ColorFilterLayer::follow);
}

ColorFilterLayer::~ColorFilterLayer()
{
    deactivate();
}

// A filter's first appearance creates the layer, a later change only updates it, and nullopt
// destroys it, so the destructor's deactivate returns the children to the host.
void ColorFilterLayer::assign(std::unique_ptr<ColorFilterLayer> &slot, QQuickItem *host,
                              const std::optional<ColorFilter> &filter,
                              const std::function<bool(const QQuickItem *)> &staysOutside)
{
    if (!filter) {
        slot.reset();
        return;
    }
    if (!slot)
        slot = std::make_unique<ColorFilterLayer>(host, staysOutside);
    slot->setFilter(*filter);
}

void ColorFilterLayer::setFilter(const ColorFilter &filter)
{
    filter_ = filter;
    // An inactive layer may become active now if the window already draws shader effects.
    if (effect_)
        pushFilter();
    else
        follow();
}

QQuickItem *ColorFilterLayer::surface() const
{
    return surface_ ? surface_ : host_;
}

void ColorFilterLayer::follow()
{
    if (drawsShaderEffects(host_->window()))
        activate();
    else
        deactivate();
}

void ColorFilterLayer::activate()
{
    if (effect_)
        return;
    // Without an engine or component the layer stays inactive; a later setFilter or window change
    // tries again.
    QQmlEngine *engine = qmlEngine(host_);
    if (!engine)
        return;
    QString error;
    QQmlComponent *component =
        element_factory::componentFor(engine, QUrl(QStringLiteral("qrc:/Harbolt/ColorFilterEffect.qml")), &error);
    if (!component) {
        qCWarning(lcControls).noquote() << "ColorFilterEffect:" << error;
        return;
    }
    // The size connections use the surface as their context, so they go away when the surface is
    // deleted.
    surface_ = new QQuickItem(host_);
    surface_->setSize(host_->size());
    connect(host_, &QQuickItem::widthChanged, surface_, [this] { surface_->setWidth(host_->width()); });
    connect(host_, &QQuickItem::heightChanged, surface_, [this] { surface_->setHeight(host_->height()); });
    // The surface is now one of the host's children itself, so it must be left where it is.
    moveChildren(host_, surface_,
                 [this](const QQuickItem *item) { return item == surface_ || (staysOutside_ && staysOutside_(item)); });
    // The children's bounds are tracked from their first reading on, which reports them at
    // once; read here, that report does not land in the middle of the effect's binding.
    surface_->childrenRect();
    effect_ = element_factory::create(
        component,
        [this](QQuickItem *item) {
            item->setParentItem(host_);
            item->setProperty("surface", QVariant::fromValue(surface_));
        },
        &error);
    if (!effect_) {
        qCWarning(lcControls).noquote() << "ColorFilterEffect:" << error;
        // On failure, deactivate moves the children already in the surface back to the host.
        deactivate();
        return;
    }
    // The layer also owns the effect as a QObject, so the effect is deleted along with the layer.
    effect_->setParent(this);
    pushFilter();
}

void ColorFilterLayer::deactivate()
{
    delete effect_;
    effect_ = nullptr;
    if (!surface_)
        return;
    moveChildren(surface_, host_, {});
    delete surface_;
    surface_ = nullptr;
}

void ColorFilterLayer::pushFilter()
{
    // The color is premultiplied: red at alpha 0.5 becomes (0.5, 0, 0, 0.5).
    const QColor c = filter_.color.toRgb();
    const float a = c.alphaF();
    effect_->setProperty("filterColor", QVector4D(c.redF() * a, c.greenF() * a, c.blueF() * a, a));
    // The mode is passed as the enum's index, the numbering the static_assert above pins down.
    effect_->setProperty("mode", double(int(filter_.blendMode)));
}
