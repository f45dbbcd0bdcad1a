#pragma once

class KyrIOrxObject;

/// The platform's validity check of a linked object: answers `object` when it is not null and its
/// implementation is of the type `code` (IsATypeOf), else null. `user` is the interface of the
/// object that takes the link (may be null; kept for the platform's traces).
KyrIOrxObject* KyrOrxValidObject(KyrIOrxObject* object, unsigned int code,
                                 const KyrIOrxObject* user = nullptr);
