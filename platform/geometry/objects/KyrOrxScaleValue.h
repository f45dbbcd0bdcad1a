#pragma once

/// Whether a scale value of the test scenarios is active in this process. This platform has no
/// scenario scaling facility of its own: the answer is false unless a test activates it
/// (KyrOrxScaleValueHooks), so that the scale manager's mode word is 0 and replays run at the
/// recorded scale.
bool IsOrxScaleValue_Activated();

/// The target scale of the test scenario (written to `scale`) and its scale category. Without a
/// target (the default: nothing sets one but the test hook) the scale is 0 and the category 0.
int ReadKyrOrxScaleCategoryEnvValue(double& scale);

/// Scale categories: the category c stands for the scale 10^(c - 3) (category 3 is the scale
/// 1.0 of the default tolerances, category 0 the scale 0.001). A scale belongs to the category of
/// the nearest power of ten; a scale that is not positive belongs to category 0.
int KyrConvertScaleToScaleCategory(double scale);
double KyrConvertScaleCategoryToScale(int category);

/// Test hooks of the scenario scale.
namespace KyrOrxScaleValueHooks {
/// Activates (or not) the scale value of the scenario.
void SetActivated(bool on);
/// Sets the target scale that ReadKyrOrxScaleCategoryEnvValue answers (0: none).
void SetTargetScale(double scale);
}  // namespace KyrOrxScaleValueHooks
