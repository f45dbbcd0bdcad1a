#pragma once

#include <vector>

class KyrExtClonableAttributes;
class KyrIOrxObject;

/// The context of a duplication made by the geometric library itself (not by the topology's
/// duplicate manager): the duplicator that knows the image of every object it copied, and the
/// clonable-attribute records left for after the copy. The context names its duplicator and
/// owns its records.
class KyrOrxDuplicationContext {
 public:
  /// The duplicator of a context: answers the image (the copy) of an object, null when the
  /// object was not copied.
  class Duplicator {
   public:
    virtual ~Duplicator() = default;
    virtual KyrIOrxObject* GetImage(KyrIOrxObject* object) const = 0;
  };

  explicit KyrOrxDuplicationContext(const Duplicator* duplicator = nullptr)
      : duplicator_(duplicator) {}
  ~KyrOrxDuplicationContext();
  KyrOrxDuplicationContext(const KyrOrxDuplicationContext&) = delete;
  KyrOrxDuplicationContext& operator=(const KyrOrxDuplicationContext&) = delete;

  /// The duplicator (null when the context has none).
  const Duplicator* GetDuplicator() const { return duplicator_; }
  /// Adds a record (taken over; nothing for null).
  void AddClonableAttributes(KyrExtClonableAttributes* record);
  /// The records, in the order added.
  const std::vector<KyrExtClonableAttributes*>& GetClonableAttributes() const { return records_; }

 private:
  const Duplicator* duplicator_;
  std::vector<KyrExtClonableAttributes*> records_;
};
