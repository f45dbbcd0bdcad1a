#pragma once

#include <exception>
#include <map>
#include <unordered_map>
#include <vector>

class KyrGeoFactory;
class KyrIOrxObject;
class KyrOrxNameDictionary;
class KyrOrxObject;
class KyrOrxWeakLink;

/// A container of modeler objects: it holds the first reference of each object made in it,
/// gives each a tag (1, 2, 3... in creation order), keeps them in a ring in creation order and
/// finds them by tag. Destroying the container clears every object it still holds, then drops its
/// references, so that objects that refer to each other are let go.
class KyrOrxContainer {
 public:
  KyrOrxContainer();
  virtual ~KyrOrxContainer();
  KyrOrxContainer(const KyrOrxContainer&) = delete;
  KyrOrxContainer& operator=(const KyrOrxContainer&) = delete;

  /// The factory this container belongs to (the factory itself for a factory); null here.
  virtual KyrGeoFactory* GetFactory();

  /// Removes `object`: marks it being removed, takes it out of the ring and drops the container's
  /// reference (the object dies unless somebody else holds it). Answers false when the object is
  /// not in this container.
  bool Remove(KyrOrxObject* object);

  /// The object with this tag, null when none.
  KyrOrxObject* FindObjectFromTag(int tag) const;
  /// Gives `object`, held by this container, the tag `tag` (a stream reader restoring the tag the
  /// object had when it was written). Tags given later stay above every tag in use. Answers false
  /// and changes nothing when the object is not held here, `tag` is not positive, is the highest
  /// int (no tag would be left above it) or another object holds it.
  bool RestoreTag(KyrOrxObject* object, int tag);
  /// Gives the table of tags room at once for `count` more objects whose tags go up to `highest`
  /// (a stream reader about to make and retag them), when those tags are dense enough for it;
  /// nothing changes otherwise. Nothing else changes either: this is room, not tags.
  void ReserveTags(int count, int highest);
  /// The stored-tag limit: every object of the stored model read from a stream into this
  /// container has a tag below it, and objects made afterwards take tags at or above it. 0 while
  /// nothing was read.
  int GetStoredTagLimit() const { return storedTagLimit_; }
  /// Marks every tag in use as stored (a stream reader, once a block of this container is read).
  void MarkTagsStored() { storedTagLimit_ = lastTag_ + 1; }
  /// Puts the stored-tag limit back at `limit`, the limit taken before a read of blocks that are
  /// not part of the stored model (the recorded output of a run, read beside the run's inputs as
  /// its reference): the objects of those blocks count as made afterwards. A negative `limit` is
  /// taken as 0.
  void SetStoredTagLimit(int limit) { storedTagLimit_ = limit < 0 ? 0 : limit; }
  /// The current tag count: the tag the next object made here takes (1 while no tag was given).
  int GetTagCount() const { return lastTag_ + 1; }
  /// Compacts the tags: the objects held take the tags 1 to Size() in the order of their old
  /// tags, and the next object made takes Size() + 1. The stored-tag limit follows, so that the
  /// objects read from a stream still have tags below it and the others at or above it.
  void CompactTags();
  /// Number of objects held.
  int Size() const { return count_; }
  /// The first object of the ring (oldest), null when empty; Next() walks in creation order.
  KyrOrxObject* First() const;
  /// The object after `object` in creation order, null after the last.
  KyrOrxObject* Next(const KyrOrxObject* object) const;

  // KyrOrxContainer_AsymetricDiff.cpp
  /// Compares the objects of this container with those of `other` that carry the same tags, and
  /// answers the number of objects of this container that differ, each counted once. An object
  /// differs when `other` holds no object with its tag, or one of another record type
  /// (GetType) or class (IsA); with `depth` 1 or more, also when exactly one of the two can be
  /// written at stream `level`, or when their own records written at `level` (options none)
  /// differ in a byte: their fields, their record header and the tags of the objects they link
  /// to (a difference met only further down is counted on the object that holds it). Objects of
  /// `other` without counterpart here are not looked at. The class name of each differing
  /// object is inserted into `names`. A null `other` is a null report and answers 0. Errors of
  /// the objects' writers pass through.
  int AsymetricDiffByTag(KyrOrxContainer* other, int level, KyrOrxNameDictionary& names, int depth);

  // KyrOrxCleanNewerUnused.cpp
  /// Removes the unused objects (see KyrOrxObject::CleanNewerUnused) of this container and
  /// answers how many: `mode` 5 those made after the newest body of the container (all of them
  /// when it holds no body), -1 all of them; 0 for another mode.
  int CleanNewerUnused(int mode);
  /// Removes the unused objects whose tag is above `tag`, newest first, until none is left;
  /// answers how many.
  int RemoveUnusedAfter(int tag);

  /// Whether the second, full loading of a container first loaded in part succeeded. A stream
  /// is always read whole into a container here, so nothing is left for a second loading and
  /// the answer is true.
  bool SucessullDualLoading() const { return true; }

  /// Clears and drops every object (what the destructor does); the container stays usable. An
  /// error raised by a Clear or by an observer of a removal does not stop the close: every object
  /// is still cleared and dropped and the removing status ends, then the first such error is
  /// thrown again (the error of a member not built yet, when one is met, before any other).
  void Close();
  /// Removes `objects` (objects held here; any other is skipped) as Close removes all of them:
  /// while it runs the container answers IsRemovingAll, each of them carries the being-removed
  /// flag and is cleared, the last listed first, before any is dropped, so that their links go
  /// whatever they are (a link the other side does not hold back included). The objects not
  /// listed stay. An error raised by a Clear does not stop the removal: every object listed is
  /// still cleared and dropped, then the first such error is thrown again (as Close does).
  void RemoveGroup(const std::vector<KyrOrxObject*>& objects);
  /// The removing status: true while Close runs (every object then carries the being-removed
  /// flag and is cleared, newest first, before any is dropped), and while RemoveGroup runs.
  bool IsRemovingAll() const { return closing_; }

  // Creation of an object through a creation sequence (a body making cells and domains). An
  // object enters the ring when it is constructed in a container, so these steps confirm what
  // the construction did and tell the container's observers.
  /// Tells the container that it implements `object`: true when the object was made in this
  /// container, false (and nothing changes) otherwise or for null.
  bool SetContainerImpl(KyrOrxObject* object);
  /// Inserts a newly made `object`; `mode` 1 is the insertion of an object the container has
  /// just implemented. Answers true when the object is held by this container, false otherwise
  /// or for null (nothing changes).
  bool Add(KyrOrxObject* object, int mode);
  /// Event callback of the container: `event` 0 is the creation of `object`. The base counts
  /// the events it receives, per event (GetCallbackCount).
  virtual void Callback(KyrIOrxObject* object, int event);
  /// Number of events `event` received by Callback.
  int GetCallbackCount(int event) const;

  /// The weak-link table of the container, null until one is set.
  KyrOrxWeakLink* GetWeakLink() const { return weakLink_; }
  /// Gives the container its weak-link table (owned; destroyed with the container, or when
  /// another one, or null, is set).
  void SetWeakLink(KyrOrxWeakLink* weakLink);

 protected:
  /// Close for a destructor, which cannot pass an error on: the objects go all the same.
  void CloseFromDestructor() noexcept;

 private:
  friend class KyrOrxObject;
  friend class KyrOrxStrongTopologicalLinks;
  void Insert(KyrOrxObject* object);  // called by the object's constructor
  void Detach(KyrOrxObject* object);  // called by the object's destructor and by Remove
  // Remove without telling the observers: flags the object, detaches it and drops its reference.
  void Drop(KyrOrxObject* object);
  // The steps of Close and RemoveGroup, which go on past errors and keep the one to throw again.
  void ClearForRemoval(KyrOrxObject* object, std::exception_ptr& kept, bool& keptIsOwed);
  void RemoveAfterErrors(KyrOrxObject* object, std::exception_ptr& kept, bool& keptIsOwed);
  // The table of tags. Tags are given in creation order, so the objects held at a time take runs
  // of tags even when far more tags were given than objects are held (a container whose objects
  // come and go): the table is cut in pages of consecutive tags, a page made when a tag of its
  // own enters and dropped when its last one leaves, found by number in a vector. A tag restored
  // far above the number of objects held (a stream's), whose page is not there, goes to a hash
  // table instead, and so does a tag given far beyond what the vector of pages may span for the
  // objects held. Each tag is in exactly one of the two.
  struct TagPage;
  // Enters `tag`; `fresh` for a tag just given by Insert, false for a restored one.
  void Enter(int tag, KyrOrxObject* object, bool fresh);
  void Leave(int tag);
  // The page of `tag`, null when it is not there.
  TagPage* PageOf(int tag) const;
  // Whether a tag whose page is not there may have one made.
  bool MayMakePage(int tag, bool fresh) const;
  // Appends the objects whose tag is above `after` to `objects`, in the order of their tags.
  void CollectByTag(int after, std::vector<KyrOrxObject*>& objects) const;
  // Drops every page.
  void DropPages();
  KyrOrxObject* head_ = nullptr;  // oldest object; the ring is circular
  int count_ = 0;
  int lastTag_ = 0;
  int storedTagLimit_ = 0;
  bool closing_ = false;
  long strongLinksWithin_ = 0;  // strong topological links both of whose objects are held here
  KyrOrxWeakLink* weakLink_ = nullptr;
  std::vector<TagPage*> tagPages_;                     // by page number; null when not made
  std::size_t reservedTop_ = 0;                        // tags up to it may take pages (ReserveTags)
  std::unordered_map<int, KyrOrxObject*> sparseTags_;  // the other tags
  std::map<int, int> callbacks_;
};
