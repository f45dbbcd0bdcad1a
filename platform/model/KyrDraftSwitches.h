#pragma once

/// The draft switches of the model interfaces: the draft-representation switch (2 selects the
/// newer draft behaviour of the live drafts) and CheckValidityDraft (non-zero: the validity check
/// of a draft image reads the face orientation in its shell, and a draft image that fails it
/// stays marked instead of being removed). Both answer 0 on this platform.
int KyrDraftRepresentationSwitch();
int CheckValidityDraft();
