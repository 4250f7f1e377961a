// Gives the registrations of qml_foreign_types.h a translation unit for moc.
#include "render/qml_foreign_types.h"
