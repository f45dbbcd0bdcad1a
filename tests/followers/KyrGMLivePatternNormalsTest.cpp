// The outward normal of a face against its shell: a face that its shell holds reversed gives the
// opposite of its own normal.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// Puts a unit square face alone in a body's shell, once with orientation 1 and once with -1, and
// compares the normal computed against that shell with the one evaluated on the face itself.
TEST(KyrGMLivePatternNormalsTest, FaceHeldReversedByItsShell_OppositeNormal) {
  for (short orientation : {1, -1}) {
    SCOPED_TRACE(orientation);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrVqFace* made = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    // The sign belongs to the shell's use of the face; the face's geometry is the same in both
    // passes.
    shell->AddCellImpl(made, orientation);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    auto* face = dynamic_cast<KyrFace*>(made->GetInterface());
    KyrSurParam parameter;
    face->EstimateCenterParam(parameter);
    KyrMathVector own;
    face->EvalNormal(parameter, own, 1);
    // With a unit `own`, the dot products below come to 1 for the same unit normal and -1 for its
    // opposite.
    own.Normalize();
    const KyrMathVector normal =
        KyrGMLivePatternUtilities::ComputeNormalVsShell(face, brep.BodyItf());
    EXPECT_NEAR(normal.Dot(own), static_cast<double>(orientation), 1e-12);
    // Expected to be 1.0 even in the -1 pass, since a null body gives no shell orientation to
    // apply.
    const KyrMathVector alone = KyrGMLivePatternUtilities::ComputeNormalVsShell(face, nullptr);
    EXPECT_NEAR(alone.Dot(own), 1.0, 1e-12) << "without body, the face's own normal";
  }
}

}  // namespace
