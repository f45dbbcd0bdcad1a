#pragma once

#include <vector>

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrTopToolsAttr;

/// A connected component of the building of domains from oriented cells: the working attributes
/// (KyrTopToolsAttr) of the cells gathered by propagation, in the order they joined, and the
/// domains made from them. Deleting the group takes every member's attribute off its cell.
///
/// Errors: the model internal error 0x20007 for a vertex shared by three or more edges of one
/// wire, 0x20008 for a wire vertex without attribute; errors of the body's domain creation pass
/// through.
class KyrTopToolsAttrGroup {
 public:
  /// An empty group.
  KyrTopToolsAttrGroup();
  /// Takes the attribute of every member off its cell.
  virtual ~KyrTopToolsAttrGroup();
  KyrTopToolsAttrGroup(const KyrTopToolsAttrGroup&) = delete;
  KyrTopToolsAttrGroup& operator=(const KyrTopToolsAttrGroup&) = delete;

  // KyrTopToolsAttrGroup.cpp
  /// Makes `attr` a member: records the group in it and appends it. Nothing when it is already
  /// a member; a null attribute is a null report.
  void Join(KyrTopToolsAttr* attr);
  /// Number of members.
  int Size() const { return static_cast<int>(members_.size()); }
  /// The member at 0-based `index`, in the order they joined; null out of range.
  KyrTopToolsAttr* Get(int index) const;
  /// The domains made for the group, in the order made.
  const KyrListPtrKyrDomain& GetDomains() const { return domains_; }
  /// Ends the group once its domains of `dimension` are made: takes the attributes of the
  /// members of that dimension off their cells and keeps the other members' attributes on their
  /// cells, settled (out of any group, unlabelled, unmarked), so that a later component of lower
  /// dimension that shares these boundary cells finds them but never takes them as its own.
  /// The group is left empty.
  void Settle(short dimension);

  // KyrTopToolsAttrGroup_Domains.cpp
  /// Makes the domains of the group in `body` for the dimension `dimension` of its cells: marks
  /// the non-manifold boundary members, labels the regions when one is marked, then makes one
  /// domain per region (wires chained from their start vertex for dimension 1), each added to the
  /// body located 3 and appended to GetDomains(). A null body is a null report and makes nothing.
  void CreateDomains(KyrBody* body, short dimension);
  /// Labels the members of `dimension` by flood fill through boundary cells that are not
  /// marked non-manifold, from 1 in member order. Answers the number of labels.
  int Label(short dimension);
  /// Makes `count` wires in `body` from the edges of the group, region `k` holding the edges of
  /// its label (k + 1 once regions are labelled, 0 otherwise) chained from its start vertex, each
  /// with its status as orientation, the first one leaving the start vertex when one does.
  /// Building stops at a region without start vertex. Throws 0x20008 for a vertex of the chain
  /// without attribute and 0x20007 for one shared by three or more edges of the label.
  void CreateWires(KyrBody* body, int count);
  /// The start vertex of the wire of `label`: the first vertex member, in member order, that is
  /// an end of the wire (bounds exactly one edge of the label) and that this edge leaves in its
  /// orientation; without ends (a closed wire), the first vertex member bounding an edge of the
  /// label. Null when ends exist but none fits, or when no vertex bounds an edge of the label.
  KyrCell* FindStartVertex(int label) const;
  /// Number of the entries of `attr`'s bounded cells that are members of the group with
  /// `label` (a cell bounded twice counts twice).
  int CountLabelledBoundedCells(KyrTopToolsAttr* attr, int label) const;

 private:
  // The attribute of `cell` when it is a member of this group, else null.
  KyrTopToolsAttr* MemberOf(const KyrCell* cell) const;
  // The edge of `label` that starts the wire at the member `vertex`.
  KyrTopToolsAttr* FirstEdge(KyrTopToolsAttr* vertex, int label) const;

  std::vector<KyrTopToolsAttr*> members_;
  KyrListPtrKyrDomain domains_;
  bool labelled_ = false;
};
