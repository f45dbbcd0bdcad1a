#pragma once

/// What becomes of the internal object of an interface object when that interface object is
/// destroyed (KyrOrxItfInternalData::Remove reads it).
enum KyrOrxItfDestrBehavior : int {
  /// The interface object only presents the internal object: its owner keeps it.
  KyrOrxItfDestrKeepInternal = 0,
  /// The interface object owns the internal object: it is deleted with the root interface
  /// object (the behaviour the interface-object builder gives to every object it makes).
  KyrOrxItfDestrWithInterface = 1,
};
