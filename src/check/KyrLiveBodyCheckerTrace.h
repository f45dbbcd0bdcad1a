#pragma once

class KyrIOrxObject;
class KyrOrxOutput;

/// How the live-body checker writes its lines: an object as its class name, a separator ("#"
/// in most lines) and its persistent tag as an unsigned integer ("NULL" and 0 for none), and a
/// failing rule's five-line banner.
struct KyrLiveBodyCheckerTrace {
  static void Object(KyrOrxOutput& out, KyrIOrxObject* object, const char* separator = "#");
  /// The persistent tag of the object, 0 for none.
  static unsigned Tag(KyrIOrxObject* object);
  /// The banner of a failing rule whose line is `line`: the asterisk lines around it are a
  /// blank, as many asterisks as the line has characters less two and a blank, or `stars`
  /// asterisks when `stars` is positive.
  static void Banner(KyrOrxOutput& out, const char* line, int stars = 0);
};
