#pragma once

/// The examples "box-cylinder", "box-sphere" and "box-cone": the box [0,10]^3 against a curved
/// body (a cylinder of radius 2 through its top and bottom, a ball of radius 3 halved by its
/// top, a cone of radius 2 whose apex goes through its top) through the union, the
/// intersection and both differences of the boolean operator. One line per operation gives the
/// result's volume (KyrMeasureSolid) beside the exact one and "checks pass" when the volume is
/// the exact one within 1e-6 (relative), every shell of the result is closed, the model's
/// check-up around the result and both operands finds no fault and the body checker finds the
/// result valid ("checks fail" otherwise), or "NAME fails: ..." with the error the operation
/// raised. A last line tells how many of the four did not pass. Each answers 0 only when all
/// four pass.
int RunBoxCylinder();
int RunBoxSphere();
int RunBoxCone();
