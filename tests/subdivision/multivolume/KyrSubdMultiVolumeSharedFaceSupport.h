#pragma once

// The fixture of the multi-volume stages in a session holding a face equality manager: two cubes
// whose shells hold the very same face object, the multi-volumes filled with the manager's
// working domains as the boolean fills them, or with two boxes apart.

#include <gtest/gtest.h>

#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrBooleanFaceEqualityManager.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

class KyrSubdMultiVolumeSharedFaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    MakeCubesSharingAFace();
  }
  void TearDown() override {
    SetFactory(nullptr);
    KyrSubdSettingsHooks::Reset();
  }

  // A = the unit cube; B = the cube [1,2]x[0,1]x[0,1] whose shell holds A's face x = 1, reversed,
  // and five faces of its own made on A's vertices and edges.
  void MakeCubesSharingAFace() {
    solidA_ = a_.MakeClosedCube();
    KyrVqShell* shell = b_.Body()->CreateShellInContainer(1);
    shell->AddCellImpl(solidA_.faces[5], -1);
    const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1), none(0, 0, 0);
    const KyrMathPoint lo(1, 0, 0);
    const struct {
      KyrMathVector offset, u, v;
    } kFaces[5] = {{none, y, x}, {z, x, y}, {none, x, z}, {y, z, x}, {x, y, z}};
    for (const auto& f : kFaces)
      shell->AddCellImpl(a_.MakeFace(lo + f.offset, f.u, f.v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),
                         1);
    KyrVqLump* lump = b_.Body()->CreateLumpInContainer();
    KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(b_.Body()->CreateVolume());
    volume->AddDomain(PublicOf(shell), 1);
    lump->AddCellImpl(volume, 1);
    b_.Body()->AddDomain(PublicOf(lump), 3);
  }

  static KyrDomain* PublicOf(KyrVqDomain* domain) {
    return static_cast<KyrDomain*>(domain->GetInterface());
  }

  // The model edges bounding A's face `index` (the shared face x = 1 is face 5, x = 0 face 4).
  std::vector<KyrVqEdge*> EdgesOfFace(int index) const {
    KyrListPtrKyrCell cells;
    solidA_.faces[index]->GetAllCells(cells, 1);
    std::vector<KyrVqEdge*> edges;
    for (int i = 1; i <= cells.Size(); ++i)
      edges.push_back(KyrOrxTopologyImpl::GetImplementVqEdge(cells[i]));
    return edges;
  }

  // What the multi-volumes hold: the manager's working domains, as the boolean fills them, or
  // two boxes apart in bodies of their own.
  enum class Fill { WorkingDomains, BoxesApart };

  // `work` in a union session of the level `level_` that made the manager over A and B; with
  // `held` false the session's pointer is set aside for `work` (a session without manager).
  // The manager is released at the end.
  template <class Work>
  void Run(Fill fill, bool held, Work&& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = KyrSubdOperationUnion;
      auto* configuration =
          level_ < 0 ? new KyrSoftwareConfiguration() : new KyrSoftwareConfiguration(level_);
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_ContainerBody = a_.Body();
      KyrBooleanFaceEqualityManager* manager = nullptr;
      ASSERT_EQ(KyrBooleanFaceEqualityManager::Create(a_.Body(), b_.Body(),
                                                      a_.Body()->GetAllCells(-1), &manager),
                1);
      ASSERT_EQ(manager->GetSharedFaceBoundaryEdges()->Size(), 4);
      KyrVqBody* working = manager->GetWorkingBody();
      if (fill == Fill::WorkingDomains) {
        mvA_.ExtractVolumesAndAddItToThis(manager->GetFirstWorkingDomains(), working);
        mvB_.ExtractVolumesAndAddItToThis(manager->GetSecondWorkingDomains(), working);
      } else {
        c_.MakeClosedBox({5, 5, 5}, {6, 6, 6});
        d_.MakeClosedBox({8, 8, 8}, {9, 9, 9});
        mvA_.FillWithBody(c_.Body());
        mvB_.FillWithBody(d_.Body());
      }
      if (!held) parameters->_FaceEqualityManager = nullptr;
      work();
      parameters->_FaceEqualityManager = manager;
      parameters->_ContainerBody = nullptr;
      for (KyrVqBody* body : {a_.Body(), b_.Body(), c_.Body(), d_.Body(), working})
        KyrSubdBooleanOperators::CancelCompositesOfBody(body);
      KyrBooleanFaceEqualityManager::Release();
    });
  }

  // Writes `value` into the report-done and is-scar fields of `edges`.
  static void Mark(const std::vector<KyrVqEdge*>& edges, short value) {
    for (KyrVqEdge* edge : edges) {
      edge->SetReportDone(value);
      edge->SetIsScar(value);
    }
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrTestBrep c_{factory_};
  KyrTestBrep d_{factory_};
  KyrTestBrep::Solid solidA_;
  KyrSubdMultiVolume mvA_;
  KyrSubdMultiVolume mvB_;
  int level_ = -1;  // the general level of the session, -1 for the newest
};
