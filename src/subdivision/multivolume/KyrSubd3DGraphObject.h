#pragma once

class KyrSubdConnected3DBarSet;

/// The base of the items of the volume decomposition graph (3D bars and 3D connectors): the
/// connected set that holds the item at the moment, and the two operations every item answers.
/// The base versions of both raise the internal error 0x20002: an item class must give its own.
///
/// The destructor may let an error through (a bar's teardown can reach members that are not
/// written yet): it is declared potentially throwing so that such an error is reported instead
/// of ending the process.
class KyrSubd3DGraphObject {
 public:
  KyrSubd3DGraphObject() = default;
  /// Clears the set link.
  virtual ~KyrSubd3DGraphObject() noexcept(false);

  KyrSubd3DGraphObject(const KyrSubd3DGraphObject&) = delete;
  KyrSubd3DGraphObject& operator=(const KyrSubd3DGraphObject&) = delete;

  /// Spreads the item's connected set over what it reaches; `previous` is the set that held the
  /// items before. Base version: internal error 0x20002.
  virtual void PropagateOwner(KyrSubdConnected3DBarSet* previous);
  /// Detaches the item from what it links; `result` as the caller preset it unless the item
  /// says otherwise. Base version: internal error 0x20002.
  virtual void Unlink(int& result);

  /// The connected set holding the item, null when none.
  KyrSubdConnected3DBarSet* GetSet() const { return _Set; }
  /// Written by a set when it takes the item.
  void SetSet(KyrSubdConnected3DBarSet* set) { _Set = set; }

 protected:
  KyrSubdConnected3DBarSet* _Set = nullptr;
};
