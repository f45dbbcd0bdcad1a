#include "KyrTestPolyBody.h"

#include "KyrBody.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrOrxTie.h"

namespace {
// The public body of the polyhedral topology: every operation answers nothing but the highest
// dimension of its cells and the scripted grouping, neighbours and selection of cells.
class PolyBodyTie : public KyrOrxTie<KyrBody> {
 public:
  explicit PolyBodyTie(KyrOrxObject* impl) : KyrOrxTie<KyrBody>(impl) {}
  // The static cast holds because the tie is created only in the constructor of KyrTestPolyBody,
  // which passes itself as the implementation.
  KyrTestPolyBody* Poly() const { return static_cast<KyrTestPolyBody*>(GetImpl(0)); }

  KyrMathBox GetBoundingBox() override { return {}; }
  // The caller's box is left as it was, not emptied.
  void GetBoundingBox(KyrMathBox&) override {}
  int GetAdvancedBoundingBox(KyrMathAdvancedBox&) override { return 0; }
  bool IsAdvancedBoundingBoxTypeAvailable(int) override { return false; }
  void Move3D(KyrTransfoManager&) override {}
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager&) override { return nullptr; }
  bool IsDeepConfused() override { return false; }
  void ApplyTransformation(const KyrMathTransformation&) override {}
  KyrCellHashTable* GetAllCells(short) override { return nullptr; }
  // Nothing is appended and nothing is cleared: cells already in the list stay there.
  void GetAllCells(KyrListPtrKyrCell&, short) override {}
  // The four counts are not written, so a caller that reads them must have set them beforehand.
  void GetCellNumbers(int*, int*, int*, int*) override {}
  unsigned char IsInside(KyrBody*, KyrTopology*, unsigned char) override { return 0; }
  unsigned char IsTouched() override { return 0; }
  // Touching leaves no trace; IsTouched still answers 0 afterwards.
  void Touch(KyrBody*) override {}
  void GetAllDomains(short low, short high, KyrListPtrKyrDomain& domains) override {
    // The assignment replaces whatever the list held. For any other pair, such as 3 and 3 for
    // lumps, the caller's list stays untouched.
    if (low == 2 && high == 3) domains = Poly()->shells;
  }
  void PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager*) override {}
  // Stays 0 even when `shells` is filled; scripted domains are reached through GetAllDomains
  // alone.
  int GetNbDomains() override { return 0; }
  KyrDomain* GetDomain(int, short*) override { return nullptr; }
  void AddDomainWithLocation(KyrDomain*, short) override {}
  void RemoveDomain(KyrDomain*, unsigned char) override {}
  unsigned char HasInfiniteGeometry() override { return 0; }
  int GetBoundedTopObjects(KyrBody*, KyrTopology**, short*, int, KyrDomain**,
                           KyrGeometry**) override {
    return 0;
  }
  int GetBoundaryTopObjects(KyrTopology**, short*, int, KyrDomain**, KyrGeometry**) override {
    return 0;
  }
  int IsBoundaryOfTopObject(KyrTopology*, short*, int, KyrDomain**, KyrGeometry**) override {
    return 0;
  }
  KyrCell* CreateCell(short) override { return nullptr; }
  KyrVolume* CreateVolume() override { return nullptr; }
  KyrFace* CreateFace() override { return nullptr; }
  KyrEdge* CreateEdge() override { return nullptr; }
  KyrVertex* CreateVertex() override { return nullptr; }
  KyrDomain* CreateDomain(short, short, short) override { return nullptr; }
  KyrLump* CreateLump() override { return nullptr; }
  KyrShell* CreateShell(short) override { return nullptr; }
  KyrWire* CreateWire() override { return nullptr; }
  KyrVertexInVolume* CreateVertexInVolume() override { return nullptr; }
  KyrLoop* CreateLoop(short) override { return nullptr; }
  KyrVertexInFace* CreateVertexInFace() override { return nullptr; }
  void AddDomain(KyrDomain*, short) override {}
  KyrSmartBodyDuplicator* CreateSmartDuplicator(KyrBody*, KyrTopData&) override { return nullptr; }
  KyrSmartBodyDuplicator* CreateSmartDuplicator(KyrBody*, KyrOrxJournalList*) override {
    return nullptr;
  }
  KyrIOrxSmartBodyDuplicator* CreateISmartDuplicator(KyrBody*, KyrTopData&) override {
    return nullptr;
  }
  KyrIOrxSmartBodyDuplicator* CreateISmartDuplicator(KyrBody*, KyrOrxJournalList*) override {
    return nullptr;
  }
  // The body always claims to be homogeneous, and the two optional outputs at the end are ignored.
  // With the default of -1 it reports a body without cells.
  void GetCellsHighestDimension(int& dimension, unsigned char& homogeneous, unsigned char*,
                                KyrListPtrKyrCell*) override {
    dimension = Poly()->highestDimension;
    homogeneous = 1;
  }
  // This form leaves the iterators alone and does not record the question; only the form with
  // sizes below is scripted.
  void GroupCells(const KyrListPtrKyrCell*, KyrListPtrKyrConnectedCellsIterator&) override {}
  KyrListPtrKyrCell GroupCells(const KyrListPtrKyrCell* cells,
                               KyrRawCollKyrLONG32& sizes) override {
    // Only the address is kept, so a test may compare it at any time but may read through it only
    // while the caller's list is alive.
    Poly()->groupAsked = cells;
    sizes = Poly()->groupSizes;
    // Nothing checks the script: the sizes should add up to the number of cells, as sizes 2 and 1
    // do for three cells.
    return Poly()->groupedCells;
  }
  KyrTopLyingOnDiagnostic IsLyingOn(KyrBody*) override { return {}; }
  void Freeze() override {}
  KyrGeoFactory* GetFactory() override { return nullptr; }
  void CleanTouch() override {}
  KyrListPtrKyrCell KyrEdgePropagate(KyrListPtrKyrCell*, KyrPropagationTypePr3,
                                     KyrListPtrKyrEdge*) override {
    return {};
  }
  KyrListPtrKyrFace KyrFacePropagate(KyrListPtrKyrFace*) override { return {}; }
  KyrListPtrKyrCell CommonEdges(const KyrListPtrKyrCell* first, const KyrListPtrKyrCell* second,
                                KyrRawCollKyrLONG32& orientations,
                                KyrRawCollKyrLONG32& sizes) override {
    // Both addresses are recorded in call order, which lets a test tell which operand came first.
    // As with GroupCells, the lists themselves are not copied.
    Poly()->commonAskedFirst = first;
    Poly()->commonAskedSecond = second;
    orientations = Poly()->commonOrientations;
    sizes = Poly()->commonSizes;
    return Poly()->commonEdges;
  }
  // The answer is the same whatever cells, run sizes or dimension are passed in, and the question
  // is not recorded.
  KyrListPtrKyrCell CellNeighbours(const KyrListPtrKyrCell*, const KyrRawCollKyrLONG32*,
                                   KyrRawCollKyrLONG32& runSizes, short) override {
    runSizes = Poly()->neighbourRuns;
    return Poly()->neighbourCells;
  }
  KyrListPtrKyrCell SelectEdgesFromFaces(const KyrListPtrKyrFace*) override {
    return Poly()->selectedEdges;
  }
  KyrListPtrKyrFace FacePropagateReflectLine(KyrReflectPropagationType, const KyrMathVector&,
                                             double, KyrListPtrKyrFace*) override {
    return {};
  }
  unsigned char CheckWiresIntersection(KyrSurface*) override { return 0; }
};
}  // namespace

KyrTestPolyBody::KyrTestPolyBody(KyrOrxContainer* container) : KyrGMPolyTopology(container) {
  // The base constructor has already bound a plain KyrTopology tie; the body tie is bound after
  // it, and Body() depends on GetInterface answering this one.
  BindTie(static_cast<KyrBody*>(new PolyBodyTie(this)));
}

// Answers null if the bound interface is not a KyrBody.
KyrBody* KyrTestPolyBody::Body() const { return dynamic_cast<KyrBody*>(GetInterface()); }
