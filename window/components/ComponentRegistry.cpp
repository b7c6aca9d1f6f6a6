/*
 * Keeps one process-wide list of palette pages, which RegisterComponents fills and
 * RegisteredPalette hands out by reference.
 */
#include "window/components/ComponentRegistry.h"

#include <QMetaObject>
#include <algorithm>


namespace {

QList<PalettePage> &Palette()
{
    static QList<PalettePage> pages;
    return pages;
}

}  // namespace

void RegisterComponents(const QString &page, std::initializer_list<const QMetaObject *> classes)
{
    QList<PalettePage> &pages = Palette();
    auto it = std::find_if(pages.begin(), pages.end(), [&](const PalettePage &p) { return p.name == page; });
    if (it == pages.end()) {
        pages.append({page, {}});
        // Appending can move the list's storage and invalidate the old iterator, so it is taken
        // again at the new page.
        it = pages.end() - 1;
    }
    for (const QMetaObject *meta : classes)
        if (meta != nullptr && !it->classes.contains(meta))
            it->classes.append(meta);
}

const QList<PalettePage> &RegisteredPalette() { return Palette(); }
