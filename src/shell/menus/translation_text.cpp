// "traduzione testo": a pasted text is translated line by line into TestoTot.
#include <cerrno>
#include <new>
#include <stdexcept>

#include "shell/command_progress.h"
#include "shell/menus/translation_rows.h"
#include "text/cp1252.h"
#include "text/lines.h"

namespace quenlor::shell {

void Quenlor::tradTest_Click() {
    const bool on = modeCommand("tradTest");
    // Switched off, the caption stays "Selezione": it names no mode.
    if (on) c("Selezion").setCaption(c("tradTest").caption());
    auto& box = c("TradTesto");
    box.setVisible(on);
    box.setText("");
}

void Quenlor::TradTesto_KeyDown(int keyCode, int /*shift*/) {
    if (keyCode != 13) return;
    c("TradTesto").hide();
    auto& out = c("TestoTot");
    out.show();
    // TestoTot keeps what earlier Enter presses appended; the rows are
    // gathered here and shown once, also when a failure ends the loop.
    std::string tot = out.text();
    // A cancel keeps the rows of the lines translated so far.
    CommandProgress progress(platform_, "Traduzione del testo");
    // The figures of this text, shown in Etichet at the end.
    engine::WordCounts counts;
    conteggio = &counts;
    struct Stop {
        Quenlor& q;
        ~Stop() { q.conteggio = nullptr; }
    } stop{*this};
    const bool layout = c("mantImp").checked();
    try {
        // With the layout kept, sentences stay where they are.
        if (c("fileFor").checked() && !layout)
            c("TradTesto").setText(throughFrase(&Quenlor::FormattaTesto, c("TradTesto").text()));
        // Only CR LF separates lines; the text always ends with one.
        const std::string rest = c("TradTesto").text() + "\r\n";
        startTranslation();
        size_t start = 0;
        for (size_t p; (p = rest.find("\r\n", start)) != std::string::npos; start = p + 2) {
            if (progress.at(int64_t(start), int64_t(rest.size()))) break;
            line.frase = rest.substr(start, p - start);
            if (!layout) {
                if (c("FilTest").checked()) Filtro();
                FormString();
            }
            line.fraseTrad = line.frase;
            menus::translateIntoRows(*this, tot);
        }
    } catch (const std::bad_alloc&) {
        out.setText(std::move(tot));
        errorBox("Errore!! ", text::describeError(ENOMEM));
        return;
    } catch (const std::exception& e) {
        out.setText(std::move(tot));
        errorBox("Errore!! ", e.what());
        return;
    }
    out.setText(std::move(tot));
    showWordCounts(counts);
    if (progress.cancelled())
        msg(text::fromUtf8("Traduzione interrotta: il riquadro contiene la traduzione fin qui"),
            MsgButtons::Ok, MsgIcon::Exclamation);
}

}  // namespace quenlor::shell
