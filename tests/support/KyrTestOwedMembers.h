#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

/// The check that a test of a path said to be built met no not-yet-built marker, even one whose
/// error a guard of the library caught and swallowed. A fixture calls ForgetOwedMembersMet() in
/// SetUp (or a test at its start) and EXPECT_TRUE(NoOwedMemberMet()) in TearDown (or at its end).

/// Sets the process-wide count of markers met back to 0.
void ForgetOwedMembersMet();

/// Success when no marker was met since the last ForgetOwedMembersMet(); otherwise a failure
/// that gives the count and names the members met.
::testing::AssertionResult NoOwedMemberMet();

/// The name of the not-yet-built member that `work` stops at, empty when it runs through; the
/// markers met are forgotten afterwards, and an error that met no marker fails the test.
std::string OwedMemberMetBy(const std::function<void()>& work);

/// Success when `work` ends in the engine's internal error (KyrSubdInternalError) without
/// meeting any not-yet-built marker: a built road that stops on a fault of its own, not on a
/// member owed. Another error, a marker met or no error at all is a failure saying which.
::testing::AssertionResult EndsInTheEngineInternalError(const std::function<void()>& work);

/// Where `work` stops: the name of the not-yet-built member it meets, else the message
/// identifier of the error it raises (its class name when it has none), empty when it runs
/// through; the markers met are forgotten afterwards.
std::string RunStopOf(const std::function<void()>& work);
