#pragma once

class KyrBaseUnknown;
class KyrOrxContainer;
class KyrOrxObject;
class KyrOrxStream;
template <class T>
class KyrListPtrOf;
class KyrIOrxObject;

/// The stream binder: the process-wide table through which the stream makes objects by their
/// record type and finds the old-format writers and readers of a type.
///
/// Libraries register at start-up (a binder's registration runs once): constructors by record
/// type, and per old format (KyrOrxStreamImpl::kFormatV2R0 to kFormatV2R3) the old-format
/// writer and reader of a type. A type without an old-format writer is written with its current
/// Stream in every format.
class KyrOrxStreamBinder {
 public:
  /// Creation function of a class: a new object in `container`, answered as its interface (the
  /// CreationOrx of the model classes).
  using Constructor = KyrBaseUnknown* (*)(KyrOrxContainer* container);
  using StreamFunction = void (*)(KyrOrxObject& object, KyrOrxStream& stream);
  using UnStreamFunction = void (*)(KyrOrxObject& object, KyrListPtrOf<KyrIOrxObject>& linked,
                                    KyrOrxStream& stream);

  /// Registers the constructor of record type `type` (a later registration replaces it).
  static void RegisterConstructor(int type, Constructor constructor);
  /// The constructor of `type`, null when none.
  static Constructor FindConstructor(int type);
  /// Registers the old-format writer / reader of `type` in `format`.
  static void RegisterStreaming(int format, int type, StreamFunction function);
  static void RegisterUnstreaming(int format, int type, UnStreamFunction function);
  static StreamFunction FindStreaming(int format, int type);
  static UnStreamFunction FindUnstreaming(int format, int type);

  /// Registers a binding function run once before the first stream is read or written (how a
  /// library's binder registers its classes lazily).
  static void RegisterBinding(void (*binding)());
  /// Runs the registered bindings not run yet (the stream calls it).
  static void RunBindings();
};
