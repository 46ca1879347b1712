// The text passes of the window: each runs an algorithm of the engine on the
// working string `frase` (or `fraseTrad`) in the context the window is in.
#include "engine/normalise.h"
#include "engine/output.h"
#include "shell/quenlor.h"

namespace quenlor::shell {

void Quenlor::FormattaTesto() {
    if (engine::longTextWarning(line.frase))
        msg("Attenzione! Testo lungo! senza punti: '.' ", MsgButtons::Ok, MsgIcon::Exclamation);
    line.frase = engine::formatText(line.frase);
}

void Quenlor::Filtro() {
    line.frase = engine::filterText(line.frase, c("aggVoc").checked() || c("CanModVoc").checked() ||
                                                    c("paroleIgnote").checked());
}

void Quenlor::FormString() {
    line.fraseOrig = line.frase;
    engine::FormContext ctx;
    ctx.editing = c("aggVoc").checked() || c("CanModVoc").checked() || c("formFrasi").checked() ||
                  c("GestCont").visible() || c("paroleIgnote").checked();
    ctx.inverted = c("verstrad").checked();
    line.frase = engine::formString(line.frase, ctx);
}

void Quenlor::FormOut() {
    engine::formOut(line.vocTesto, line.notaVoc, look.ParolaRic);
}

void Quenlor::ElabFinale() {
    // Highlighting keeps the upper-case translations and the spacing.
    if (c("EvidTest").checked()) return;
    line.fraseTrad = engine::elabFinale(line.fraseTrad, line.fraseOrig);
}

void Quenlor::FormNot() {
    line.frase = engine::formNot(line.frase, c("verstrad").checked());
}

}  // namespace quenlor::shell
