#pragma once

class KyrOrxStream;

/// A reference-counted list of lists of integers (lists and integers indexed from 1), with a
/// stream format of longs: the number of lists L (0 for none, and nothing follows), then for
/// each list its number of integers and its integers in order.
class ListOfListOfIntegers {
 public:
  /// A new empty list of lists (reference count 1).
  static ListOfListOfIntegers* Create();
  /// A new list of `n` lists, list k holding 1, 2, ..., k (an empty one when `n` is below 1).
  static ListOfListOfIntegers* CreateTriangular(int n);
  /// Writes `list` (null writes the single long 0).
  static void Stream(const ListOfListOfIntegers* list, KyrOrxStream& stream);
  /// Reads a list written by Stream: null when it holds no list.
  static ListOfListOfIntegers* Unstream(KyrOrxStream& stream);

  /// Appends a new empty list.
  virtual void AddList() = 0;
  /// Appends `value` to the last list (a null report when there is no list).
  virtual void AddInteger(int value) = 0;
  /// Number of integers of list `i` (1..GetNumberOfLists(); fatal error outside).
  virtual int GetNumberOfIntegers(int i) const = 0;
  /// Integer `j` of list `i` (fatal error outside the lists' ranges).
  virtual int GetInteger(int i, int j) const = 0;
  /// Number of lists.
  virtual int GetNumberOfLists() const = 0;
  /// Takes one more reference.
  virtual void AddRef() = 0;
  /// Gives one reference back; the object is deleted when the count falls below 1.
  virtual void Release() = 0;
  virtual ~ListOfListOfIntegers() = default;

 protected:
  ListOfListOfIntegers() = default;
  ListOfListOfIntegers(const ListOfListOfIntegers&) = delete;
  ListOfListOfIntegers& operator=(const ListOfListOfIntegers&) = delete;
};
