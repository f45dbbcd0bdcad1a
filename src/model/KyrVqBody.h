#pragma once

#include "KyrVqClassMacros.h"
#include "KyrVqTopObject.h"

/// The body: the root of a model, a set of domains (lumps, shells, wires) with their locations,
/// living in a geometry factory. A body is its own upward context: the topologies whose upward
/// links are computed in its context form its upward circle, and it counts them.
/// Type code 0x8000004; pooled in the TOPO family.
class KyrVqBody : public KyrVqTopObject {
  KYR_VQ_DECLARE_META();
  KYR_VQ_DECLARE_CONCRETE();

 public:
  /// Makes a body in `container`, presenting `KyrBody` through its tie, as its own upward
  /// context with an empty circle. A body without tie is reported (orxier 667).
  explicit KyrVqBody(KyrOrxContainer* container);
  ~KyrVqBody() override;

  /// Number of topologies in the body's upward circle.
  int GetNbCircleMembers() const { return nbCircleMembers_; }
  /// Number of those that have at least one upward link.
  int GetNbMembersWithUpwardLinks() const { return nbMembersWithLinks_; }
  /// Counts kept by the context changes of the members.
  void AddCircleMember() { ++nbCircleMembers_; }
  void RemoveCircleMember() { --nbCircleMembers_; }
  void AddMemberWithUpwardLinks() { ++nbMembersWithLinks_; }
  void RemoveMemberWithUpwardLinks() { --nbMembersWithLinks_; }

  /// Number of bodies constructed in the process (never decremented).
  static int _NumberOfCreatedBodies;

  int _IsStreamable(const KyrOrxStream& stream) const override;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;
  /// Stream record type of a body: 500.
  int GetType() const override;
  int GetStaticMemoryBytes() const override;
  int GetNumberOfDownwardLinks(short dimension) override;
  void GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  /// A body has no upward links: 0.
  int GetNumberOfUpwardLinks(short dimension) override;
  /// A body has no upward links: each of these throws the invalid upward modelling error.
  void GetUpwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  void AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  void RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  void RemoveAllUpwardLink() override;
  void PropagateQuery(KyrIOrxObject* caller, KyrOrxQueryManager* manager) override;
  void _GetBoundingBox(KyrMathBox& box) override;
  int DOWNWARD(KyrVqDOWN_DATA& record) override;
  int UPWARD(KyrVqUP_DATA& record) override;

 private:
  int nbCircleMembers_ = 0;
  int nbMembersWithLinks_ = 0;
};

/// Makes the tie that presents `KyrBody` on a `KyrVqBody` (null when allocation fails).
extern "C" KyrBaseUnknown* CreateTIEKyrBodyKyrVqBody(void* implementation, void* passThrough);
