#pragma once

class KyrShell;

/// Decides and removes the dead-end chains among the cuttings of `shell`, inside the caller's
/// subdivision session: the shell's lower-dimension cells are eliminated, its cuttings collected,
/// and the scar completion core runs over them (no scar closing, `graphFlag` for the graph, dead
/// ends removed in two passes) with the shell as the parameters' support shell, which is put
/// back afterwards. The chains it finds are not used and are deleted. `unused` is not read. A
/// null shell raises the engine internal error 0x2000d; a shell without implementation, or no
/// open session, is a null report and does nothing. An engine error of the scar completion is
/// raised again after the support shell is restored and the chains deleted.
void KyrSubdRemoveShellCuttingDeadEnds(KyrShell* shell, int graphFlag, void* unused);
