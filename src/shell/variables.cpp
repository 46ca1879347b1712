#include "shell/variables.h"

namespace quenlor::shell {
namespace {

#define TEXT(name, expr)                                                \
    {                                                                   \
        name, false, [](const Quenlor& q) { return std::string(expr); } \
    }
#define NUMBER(name, expr)                                                \
    {                                                                     \
        name, true, [](const Quenlor& q) { return std::to_string(expr); } \
    }

}  // namespace

// A friend of the window: the table reads its private state.
struct VariableTable {
    static const WindowVariable kVariables[];
};

const WindowVariable VariableTable::kVariables[] = {
    NUMBER("TotVoc", q.TotVoc),
    TEXT("FileVoc", q.FileVoc),
    TEXT("PercorsoVoc", q.PercorsoVoc),
    NUMBER("VocModificato", q.VocModificato),
    NUMBER("DaOrdinare", q.DaOrdinare),
    NUMBER("InvertiVoc", q.InvertiVoc),
    TEXT("ParolaRic", q.look.ParolaRic),
    TEXT("LemmaCorr", q.look.LemmaCorr),
    TEXT("TradCorr", q.look.TradCorr),
    NUMBER("NonTrovato", q.look.NonTrovato),
    NUMBER("IndVoc", q.look.IndVoc),
    TEXT("MarcaSom", q.look.MarcaSom),
    TEXT("marcaPerm", q.perm.marcaPerm),
    TEXT("permVoc", q.perm.permVoc),
    TEXT("permTrad", q.perm.permTrad),
    TEXT("frase", q.line.frase),
    TEXT("fraseOrig", q.line.fraseOrig),
    TEXT("fraseTrad", q.line.fraseTrad),
    TEXT("frasePron", q.line.frasePron),
    TEXT("separatoreSez", q.line.separatoreSez),
    TEXT("vocTesto", q.line.vocTesto),
    TEXT("notaVoc", q.line.notaVoc),
    TEXT("ComandoAttivo", q.ComandoAttivo),
    NUMBER("VistaEspansa", q.VistaEspansa),
};

#undef TEXT
#undef NUMBER

std::span<const WindowVariable> windowVariables() {
    return VariableTable::kVariables;
}

const WindowVariable* findVariable(std::string_view name) {
    for (const auto& v : VariableTable::kVariables)
        if (name == v.name) return &v;
    return nullptr;
}

}  // namespace quenlor::shell
