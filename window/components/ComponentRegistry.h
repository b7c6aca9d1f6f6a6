#pragma once
// The palette of components a form designer integration offers: pages of
// widget classes, filled by the components' Register routines.

#include <QList>
#include <QString>
#include <initializer_list>

struct QMetaObject;

struct PalettePage {
    QString name;
    QList<const QMetaObject *> classes;
};

// Adds the classes to the named page, creating it; a class already on the
// page is not added twice.
void RegisterComponents(const QString &page, std::initializer_list<const QMetaObject *> classes);
// The pages in the order they were first registered.
const QList<PalettePage> &RegisteredPalette();
