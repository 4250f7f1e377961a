/*
 * Mirrors the backend's platform and page size into notifying properties and derives the
 * breakpoint name from the width. of() makes at most one per backend, as its direct child. Every
 * backend change re-reads all three values and signals only the ones that differ.
 */
#include "render/page_state.h"

#include "backend/mivo_backend.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<const char *, double>, 6> kBreakpoints{
    {{"xs", 0}, {"sm", 576}, {"md", 768}, {"lg", 992}, {"xl", 1200}, {"xxl", 1400}}};

} // namespace

PageState *PageState::of(MivoBackend *backend)
{
    if (!backend)
        return nullptr;
    // Only direct children are searched by type, so repeated calls return the same instance.
    if (auto *existing = backend->findChild<PageState *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new PageState(backend);
}

PageState::PageState(MivoBackend *backend) : QObject(backend), backend_(backend)
{
    connect(backend, &MivoBackend::changed, this, &PageState::refresh);
    refresh();
}

void PageState::refresh()
{
    const QString platform = QString::fromLatin1(targetPlatformName(backend_->platform()));
    if (platform != platform_) {
        platform_ = platform;
        Q_EMIT platformChanged();
    }
    const QSizeF size = backend_->pageSize();
    if (size != size_) {
        size_ = size;
        Q_EMIT sizeChanged();
    }
    // A negative width counts as 0 and gives "xs".
    const QString bp = breakpointFor(std::max(0.0, size.width()));
    if (bp != breakpoint_) {
        breakpoint_ = bp;
        Q_EMIT breakpointChanged();
    }
}

QString PageState::breakpointFor(double width)
{
    // The table rises by minimum, so the last entry the width reaches wins: a width of 800 passes
    // 0, 576 and 768, giving "md".
    const char *name = kBreakpoints.front().first;
    for (const auto &[n, min] : kBreakpoints)
        if (width >= min)
            name = n;
    return QString::fromLatin1(name);
}

QVariantMap PageState::breakpoints() const
{
    QVariantMap out;
    for (const auto &[n, min] : kBreakpoints)
        out.insert(QString::fromLatin1(n), min);
    return out;
}
