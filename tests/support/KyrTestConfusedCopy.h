#pragma once

// A confused face holding the copy of a face's loop, in a session, for the tests of confused
// loops.

#include <gtest/gtest.h>

#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

/// Calls `work(face, copy)` in a TRUE session on `configuration`, with a garbage collector and
/// `brep`'s body as container: `copy` is the copy of the first loop of `original` and `face` a
/// confused face on its surface holding it. The face is then isolated and collected, in the
/// session.
template <class Work>
void KyrTestWithConfusedCopy(KyrSoftwareConfiguration* configuration, KyrTestBrep& brep,
                             KyrVqFace* original, Work work) {
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrSubdGarbageCollector garbage;
    parameters->_GarbageCollector = &garbage;
    parameters->SetConfiguration(configuration);
    parameters->_ContainerBody = brep.Body();
    KyrVqLoop* loop = KyrTestBrep::Loops(original)[0];
    KyrSubdArrayVqVertexP oldVertices, newVertices;
    KyrSubdArrayVqEdgeP oldEdges, newEdges;
    KyrSubdConfusedLoop* copy =
        loop->Duplicate(KyrSubdBooleanTrue, &oldVertices, &newVertices, &oldEdges, &newEdges);
    ASSERT_NE(copy, nullptr);
    auto* face = new KyrSubdConfusedFace(loop->RetrieveSurface());
    face->AddExternalLoop(copy, 1);
    work(face, copy);
    face->Isolate();
    KyrSubdOccurence* collected = face;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    parameters->_ContainerBody = nullptr;
    parameters->_GarbageCollector = nullptr;
    garbage.Flush();
  });
}
