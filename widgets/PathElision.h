#pragma once

// How a file path in a message gives way when the message lacks room.

#include <QString>

#include <functional>

// How much of a file's name a shortened path keeps at the least, in
// characters, beside its extension: enough to tell one show's file from
// another ("Show_2026-12….KPro").
constexpr int kNameFloor = 12;

// The longest form of `path` (native separators, '/' or '\') that `fits`
// accepts, as far as halving finds it (below), shortened with an ellipsis:
// the folders go first, cut in their middle ("/home/op…/deep/show.KPro",
// "…/show.KPro"), down to the file's name alone; then the name in its
// middle, keeping its start and its extension ("Show_2026-12-15_ma….KPro"),
// never below its first `nameFloor` characters (a name no longer than that
// and its extension stays whole). A null string when no form within the
// floor fits.
//
// A `nameFloor` of 0 cuts on without a floor, for a text that must fit
// whatever the name loses: down to the name's first character, then the
// extension from its front ("v….KPro", "v…Pro"); the ellipsis alone when
// nothing else fits.
//
// Lines break at words, so fitting is no steady function of the length: each
// cut is found by doubling the length kept from the shortest form while it
// fits, then halving between a length measured to fit and one measured not
// to. Only a form that `fits` accepted is returned, and a long path is never
// measured whole unless nearly all of it fits.
QString ElidePath(const QString& path, const std::function<bool(const QString&)>& fits, int nameFloor = kNameFloor);
