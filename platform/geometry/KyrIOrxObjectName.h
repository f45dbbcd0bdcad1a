#pragma once

#include "KyrUnicodeString.h"

class KyrIOrxObject;

/// The object-name service of the modeler: a name given to a modeler object, through its
/// interface. Few objects carry one, so the names are kept in a table beside the objects; an
/// object leaving forgets its name. A null object or an object without implementation has no
/// name: reading gives the empty string, setting and removing do nothing.
void KyrIOrxObjectGetName(const KyrIOrxObject* object, KyrUnicodeString& name);
/// Gives `object` the name `name` (an empty name removes it).
void KyrIOrxObjectPutName(const KyrIOrxObject* object, const KyrUnicodeString& name);
void KyrIOrxObjectRemoveName(const KyrIOrxObject* object);
