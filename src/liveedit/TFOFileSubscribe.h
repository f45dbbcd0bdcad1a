#pragma once

/// The key that the face-editing layer's debug file service answers when it is not active.
constexpr int kTFOFileNoKey = -1;

/// Registers the class `className` with the face-editing layer's debug file service and answers
/// its key; kTFOFileNoKey (all bits set) when the service is not active. The service writes the
/// layer's debug files, which this library does not make: it is never active here.
int TFOFileSubscribe(const char* className);
