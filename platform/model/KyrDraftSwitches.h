#pragma once

/// The draft switches of the model interfaces: the draft-representation switch (2 selects the
/// newer draft behaviour of the live drafts) and CheckValidityDraft (non-zero: the validity check
/// of a draft image reads the face orientation in its shell, and a draft image that fails it
/// stays marked instead of being removed). Both answer 0 on this platform.
int KyrDraftRepresentationSwitch();
int CheckValidityDraft();

/// The draft mode of the declarative representation: 1 and 2 let the face-editing draft
/// operators hand their drafts to the infrastructure draft agent (2 in the extended mode);
/// any other value keeps the recognition of drafts. This platform answers 0 unless a test set
/// another value with KyrDraftSwitchesHooks::SetDRepDraftMode.
int GetDRepDraftMode();

namespace KyrDraftSwitchesHooks {
/// Test hook: the value that GetDRepDraftMode answers from now on.
void SetDRepDraftMode(int mode);
}  // namespace KyrDraftSwitchesHooks
