/*
 * Keeps one table for the whole process, from element class name to its NativeElement; add fills
 * it and find reads it.
 */
#include "render/native_element.h"

#include <QByteArray>
#include <QHash>

namespace {

QHash<QByteArray, const NativeElement *> &registry()
{
    static QHash<QByteArray, const NativeElement *> elements;
    return elements;
}

} // namespace

namespace native_element {

bool add(const char *className, const NativeElement *element)
{
    // A second add under the same name replaces the first entry, and the call always answers true.
    registry().insert(QByteArray(className), element);
    return true;
}

const NativeElement *find(const char *className)
{
    // fromRawData wraps the name for the lookup without copying it; a null name finds nothing.
    return className ? registry().value(QByteArray::fromRawData(className, qsizetype(qstrlen(className)))) : nullptr;
}

} // namespace native_element
