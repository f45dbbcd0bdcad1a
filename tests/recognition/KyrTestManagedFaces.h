#pragma once

// Faces of a test body made ready for an agent: put in one shell, or each given a cell manifold
// of its own on the live body of a manager that holds the agent.

#include <gtest/gtest.h>

#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "live/KyrLiveBody.h"

class KyrDeclarativeManifoldAgent;

namespace kyr_test {

/// The interfaces of `faces`, in order.
inline std::vector<KyrFace*> InterfacesOf(const std::vector<KyrVqFace*>& faces) {
  std::vector<KyrFace*> interfaces;
  for (KyrVqFace* face : faces) interfaces.push_back(static_cast<KyrFace*>(face->GetInterface()));
  return interfaces;
}

/// Puts `faces` in one new shell of `brep`'s body, the shell made a domain of the body; answers
/// the faces' interfaces, in order.
inline std::vector<KyrFace*> InOneShell(KyrTestBrep& brep, const std::vector<KyrVqFace*>& faces) {
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  std::vector<KyrFace*> made;
  for (KyrVqFace* face : faces) {
    shell->AddCellImpl(face, 1);
    made.push_back(static_cast<KyrFace*>(face->GetInterface()));
  }
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  return made;
}

/// Makes the live body of `manager`, gives each face of `faces` that has no cell manifold there
/// one of its own, and adds `agent` to the manager. A live body or a cell manifold not made, or
/// the agent refused, fails the test fatally. The live body made is put in `live` when given.
inline void ManageFacesWith(KyrCellManifoldsManager& manager, const std::vector<KyrFace*>& faces,
                            KyrDeclarativeManifoldAgent* agent, KyrLiveBody** live = nullptr) {
  KyrLiveBody* liveBody = manager.GetCMManagerImpl()->CreateLiveBodyWithDRepOptions();
  if (live) *live = liveBody;
  ASSERT_NE(liveBody, nullptr);
  for (KyrFace* face : faces) {
    KyrListPtrKyrCell cells;
    cells.Append(face);
    if (!liveBody->GetCellManifoldFromCell(face)) {
      ASSERT_NE(liveBody->CreateCellManifold(cells), nullptr);
    }
  }
  KyrDeclarativeManifoldAgent* held = agent;
  ASSERT_EQ(manager.GetCMManagerImpl()->AddAgent(held), 0);
}

}  // namespace kyr_test
