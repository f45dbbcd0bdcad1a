#pragma once

/// The draft switches of the model interfaces: the draft-representation switch (2 selects the
/// newer draft behaviour of the live drafts) and CheckValidityDraft (non-zero: the validity check
/// of a draft image reads the face orientation in its shell, and a draft image that fails it
/// stays marked instead of being removed). Both answer 0 on this platform.
int KyrDraftRepresentationSwitch();
int CheckValidityDraft();

/// The complementary-shell mode of drafts: non-zero lets the image of a draft whose faces turned
/// against their shell take the opposite angle. This platform answers 0 unless a test set another
/// value with KyrDraftSwitchesHooks::SetComplementaryDraftShell.
int ComplementaryDraftShell();

/// The draft mode of the declarative representation: 1 and 2 let the face-editing draft
/// operators hand their drafts to the infrastructure draft agent (2 in the extended mode);
/// any other value keeps the recognition of drafts. This platform answers 0 unless a test set
/// another value with KyrDraftSwitchesHooks::SetDRepDraftMode.
int GetDRepDraftMode();

namespace KyrDraftSwitchesHooks {
/// Test hook: the value that GetDRepDraftMode answers from now on.
void SetDRepDraftMode(int mode);
/// Test hook: the value that ComplementaryDraftShell answers from now on.
void SetComplementaryDraftShell(int mode);
}  // namespace KyrDraftSwitchesHooks
