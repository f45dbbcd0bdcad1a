#pragma once

#include "KyrOrxObject.h"

class KyrBody;
class KyrBoundaryIterator;
class KyrBoundedCellsIterator;
class KyrGMPolyTopology;
class KyrIOrxObject;
class KyrOrxObjectHashTable;
class KyrOrxVisuData;
class KyrTopology;
class KyrVqBody;
class KyrVqCell;
class KyrVqDomain;
class KyrVqEdge;
class KyrVqEdgeDomain;
class KyrVqFace;
class KyrVqLoop;
class KyrVqLump;
class KyrVqShell;
class KyrVqVertex;
class KyrVqVertexInFace;
class KyrVqVertexInVolume;
class KyrVqVolume;
class KyrVqWire;

/// The implementation base behind every topological interface: the topologies of this library
/// (KyrVqTopology and below) and polyhedral topologies of other libraries derive from it.
///
/// Its static accessors are the one road from an interface pointer back to the implementation.
/// They come in three strengths, and none of them throws:
/// - GetImplement forms: quiet; anything not of the asked kind (or, for the Vq forms, not of this
///   library) gives null.
/// - GetControlled forms: the interface must also be bound; the general forms further require a
///   usable implementation and report an unusable one to the null report.
/// - GetSecure forms: every failure is reported to the null report before null is returned.
///
/// An implementation is usable when it is not null, is neither being removed nor reached through
/// a virtual interface (state bits 0x10080000), and has a container.
class KyrOrxTopologyImpl : public KyrOrxObject {
 public:
  /// Geometric type codes (low hexadecimal digit: depth) of the model's kinds.
  static constexpr unsigned kAnyObject = 0x1;
  static constexpr unsigned kTopologyCode = 0x8000002;
  static constexpr unsigned kTopObjectCode = 0x8000003;
  static constexpr unsigned kBodyCode = 0x8000004;
  static constexpr unsigned kCellCode = 0x8010004;
  static constexpr unsigned kVertexCode = 0x8010005;
  static constexpr unsigned kEdgeCode = 0x8011005;
  static constexpr unsigned kFaceCode = 0x8012005;
  static constexpr unsigned kVolumeCode = 0x8013005;
  static constexpr unsigned kDomainCode = 0x8100003;
  static constexpr unsigned kEdgeDomainCode = 0x8110004;
  static constexpr unsigned kLoopCode = 0x8112005;
  static constexpr unsigned kWireCode = 0x8113005;
  static constexpr unsigned kShellCode = 0x8123005;
  static constexpr unsigned kLumpCode = 0x8133005;
  static constexpr unsigned kVertexInFaceCode = 0x8102005;
  static constexpr unsigned kVertexInVolumeCode = 0x8103005;

  ~KyrOrxTopologyImpl() override;

  KyrOrxTopologyImpl* CastToOrxTopologyImpl() const override;
  /// A polyhedral topology answers itself; null here.
  virtual KyrGMPolyTopology* CastToKyrGMPolyTopology() const;
  /// Display data of the topology: not computed here; answers the failure status 0x80004005.
  virtual long ComputeOrxVisuData(KyrBody* body, KyrOrxVisuData* data, unsigned int mode,
                                  double* sag);
  /// Deletes stored display data (none here).
  virtual void DeleteAllVisuData();
  /// A new iterator, set on this topology and `body`, over the cells it bounds in `body`, owned
  /// by the caller: the walk behind a public cell's bounded cells, whatever library implements
  /// the cell. The cells of this library answer their own iterators; a topology that offers none
  /// (domains, bodies, an implementation that does not override this) answers null.
  virtual KyrBoundedCellsIterator* CreateBoundedCellsIterator(KyrBody* body);
  /// A new iterator over the cells that bound this topology, owned by the caller: the walk
  /// behind a public cell's boundary, whatever library implements it. The cells of this library
  /// answer their own iterators; a topology that offers none answers null.
  virtual KyrBoundaryIterator* CreateBoundaryIterator();
  /// Appends the touched cells below the topology to `cells`.
  virtual void GetAllTouchedCells(KyrListPtrKyrTopology& cells) = 0;
  /// A new table of every topology below this one (the caller owns it).
  virtual KyrOrxObjectHashTable* GetAllTopologies() = 0;

  /// Whether the object is a topology of this library.
  unsigned char IsExact() const;
  /// Whether the object is a polyhedral topology.
  unsigned char IsPolyhedral() const;

  /// Whether `code` names a type of an object whose own code is `ownCode`: the top L
  /// hexadecimal digits agree, L being the low digit of `code` (L above 7 answers 0).
  static int IsTypeCodeOf(unsigned ownCode, unsigned code);

  // Quiet accessors.
  static KyrVqBody* GetImplementVqBody(const KyrIOrxObject* itf);
  static KyrVqCell* GetImplementVqCell(const KyrIOrxObject* itf);
  static KyrVqDomain* GetImplementVqDomain(const KyrIOrxObject* itf);
  static KyrVqEdge* GetImplementVqEdge(const KyrIOrxObject* itf);
  static KyrVqEdgeDomain* GetImplementVqEdgeDomain(const KyrIOrxObject* itf);
  static KyrVqFace* GetImplementVqFace(const KyrIOrxObject* itf);
  static KyrVqLoop* GetImplementVqLoop(const KyrIOrxObject* itf);
  static KyrVqLump* GetImplementVqLump(const KyrIOrxObject* itf);
  static KyrVqShell* GetImplementVqShell(const KyrIOrxObject* itf);
  static KyrVqVertex* GetImplementVqVertex(const KyrIOrxObject* itf);
  static KyrVqVertexInFace* GetImplementVqVertexInFace(const KyrIOrxObject* itf);
  static KyrVqVertexInVolume* GetImplementVqVertexInVolume(const KyrIOrxObject* itf);
  static KyrVqVolume* GetImplementVqVolume(const KyrIOrxObject* itf);
  static KyrVqWire* GetImplementVqWire(const KyrIOrxObject* itf);
  static KyrVqTopology* GetImplementVqTopology(const KyrTopology* itf);
  /// The implementation under `code`, as an implementation base (polyhedral ones too).
  static KyrOrxTopologyImpl* GetImplementOrxTopo(const KyrIOrxObject* itf, unsigned int code);

  // Controlled accessors: as the quiet ones, after requiring a bound implementation.
  static KyrVqBody* GetControlledVqBody(const KyrIOrxObject* itf);
  static KyrVqCell* GetControlledVqCell(const KyrIOrxObject* itf);
  static KyrVqDomain* GetControlledVqDomain(const KyrIOrxObject* itf);
  static KyrVqEdge* GetControlledVqEdge(const KyrIOrxObject* itf);
  static KyrVqEdgeDomain* GetControlledVqEdgeDomain(const KyrIOrxObject* itf);
  static KyrVqFace* GetControlledVqFace(const KyrIOrxObject* itf);
  static KyrVqLoop* GetControlledVqLoop(const KyrIOrxObject* itf);
  static KyrVqLump* GetControlledVqLump(const KyrIOrxObject* itf);
  static KyrVqShell* GetControlledVqShell(const KyrIOrxObject* itf);
  static KyrVqVertex* GetControlledVqVertex(const KyrIOrxObject* itf);
  static KyrVqVertexInFace* GetControlledVqVertexInFace(const KyrIOrxObject* itf);
  static KyrVqVertexInVolume* GetControlledVqVertexInVolume(const KyrIOrxObject* itf);
  static KyrVqVolume* GetControlledVqVolume(const KyrIOrxObject* itf);
  static KyrVqWire* GetControlledVqWire(const KyrIOrxObject* itf);
  static KyrVqTopology* GetControlledVqTopology(const KyrTopology* itf, unsigned int code);
  /// Bound, of the type `code` (not tested for the topology code), usable; an unusable one is
  /// reported.
  static KyrOrxTopologyImpl* GetControlledOrxTopologyImpl(const KyrTopology* itf,
                                                          unsigned int code);
  /// The same, then the polyhedral cast (null for every topology of this library).
  static KyrGMPolyTopology* GetControlledGMPolyTopology(const KyrTopology* itf, unsigned int code);

  // Secure accessors: every failure is reported.
  static KyrOrxTopologyImpl* GetSecureOrxTopologyImpl(const KyrTopology* itf, unsigned int code);
  static KyrVqBody* GetSecureVqBody(const KyrTopology* itf);
  static KyrVqCell* GetSecureVqCell(const KyrTopology* itf);
  static KyrVqDomain* GetSecureVqDomain(const KyrTopology* itf);
  static KyrVqEdge* GetSecureVqEdge(const KyrTopology* itf);
  static KyrVqEdgeDomain* GetSecureVqEdgeDomain(const KyrTopology* itf);
  static KyrVqFace* GetSecureVqFace(const KyrTopology* itf);
  static KyrVqLoop* GetSecureVqLoop(const KyrTopology* itf);
  static KyrVqLump* GetSecureVqLump(const KyrTopology* itf);
  static KyrVqShell* GetSecureVqShell(const KyrTopology* itf);
  static KyrVqTopology* GetSecureVqTopology(const KyrTopology* itf, unsigned int code);
  static KyrVqVertex* GetSecureVqVertex(const KyrTopology* itf);
  static KyrVqVertexInFace* GetSecureVqVertexInFace(const KyrTopology* itf);
  static KyrVqVertexInVolume* GetSecureVqVertexInVolume(const KyrTopology* itf);
  static KyrVqVolume* GetSecureVqVolume(const KyrTopology* itf);
  static KyrVqWire* GetSecureVqWire(const KyrTopology* itf);

  /// Whether the interface's implementation is a topology of this library (no report).
  static unsigned char IsOrxExact(const KyrTopology* itf);
  /// Whether it is a polyhedral topology; an unusable implementation is reported.
  static unsigned char IsOrxPolyhedral(const KyrTopology* itf);

  /// Whether an implementation object is usable (see the class comment).
  static bool IsUsable(const KyrOrxObject* impl);

 protected:
  explicit KyrOrxTopologyImpl(KyrOrxContainer* container);
};

/// Called by the platform to install the library's topological-objects bridge; the first call
/// makes the bridge, later calls do nothing.
extern "C" void INIT_KyrOrxTopologicalObjectsBridge();
