#pragma once

// What a save did to the file it was to replace. Each failure comes with its
// reason beside it; the outcome alone says what the file holds now, and
// whether the save succeeded (SaveSucceeded).

enum class SaveOutcome {
    // Nothing was written, or a save in place put every earlier byte back:
    // the file holds what it held before (nothing, if it was missing).
    NotWritten,
    // The document is in the file's place and on the disk.
    Written,
    // The document is in the file's place, but making its name safe on the
    // disk failed afterwards (the disk reported an error, or no descriptor
    // was left to sync it with).
    WrittenDiskError,
    // A save in place failed half-way, and the earlier content could not be
    // put back: the file holds what the attempt left there.
    NotRestored,
    // There was no file to write (the session holds no project): nothing was
    // asked of the disk, and nothing is amiss. Never a file save's own.
    NothingToSave,
};

// The file holds the new document.
inline bool HoldsDocument(SaveOutcome outcome)
{
    return outcome == SaveOutcome::Written || outcome == SaveOutcome::WrittenDiskError;
}

// The save did all that was asked: the operator need not be told anything.
inline bool SaveSucceeded(SaveOutcome outcome)
{
    return outcome == SaveOutcome::Written || outcome == SaveOutcome::NothingToSave;
}
