#!/usr/bin/env python3
"""Checks the bundled sample vocabulary and its pronunciation files.

Usage: check_samples.py [SAMPLES_DIR] [--demo]

Checks every NAME.voc in the folder and its NAME.PRC / NAME.PRA companions:
Windows-1252 bytes, CR LF after every line, no empty line, lower case, no
duplicates, the vocabulary in ascending code-value order with every lemma
reachable by the bisection look-up in both directions, and the fragment
files in the order the program writes them (case-insensitive alphabetical
order, then the exchange sort that puts longer lines first).

--demo also translates a few sample lines with the default options and
prints their transcriptions, as a quick look at the data.
"""
import os
import re
import sys

CODES = ["(sm)", "(sf)", "(v)", "(av)", "(ag)", "(pm)", "(pf)", "(cg)",
         "(pr)", "(pp)", "(n)", "(a)", "(*)"]

errors = []


def err(path, msg):
    errors.append(f"{os.path.basename(path)}: {msg}")


def read_lines(path):
    """Returns the decoded lines, checking bytes and line ends."""
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\xef\xbb\xbf"):
        err(path, "starts with a UTF-8 byte-order mark")
    try:
        text = data.decode("cp1252")
    except UnicodeDecodeError as e:
        err(path, f"not Windows-1252: {e}")
        return []
    if not text.endswith("\r\n"):
        err(path, "last line does not end with CR LF")
    body = text[:-2] if text.endswith("\r\n") else text
    lines = body.split("\r\n")
    for n, line in enumerate(lines, 1):
        if "\r" in line or "\n" in line:
            err(path, f"line {n}: lone CR or LF")
        if line == "":
            err(path, f"line {n}: empty line")
        if line != line.lower():
            err(path, f"line {n}: not lower case: {line!r}")
    if len(lines) != len(set(lines)):
        err(path, "duplicate lines")
    return lines


def comparable(entry):
    """The entry without its notations, as the look-up compares it."""
    rounds = len(entry)
    while "(" in entry and ")" in entry and rounds > 0:
        a, b = entry.index("("), entry.index(")")
        entry = entry[:a] + entry[b + 1:]
        rounds -= 1
    return entry


def ricerca(table, key, inverted):
    """Bisection look-up of the key (1-based table in a list with slot 0)."""
    tot = len(table) - 1
    plain = "(" not in key and ")" not in key
    target = key + "="
    L = len(target)

    def form(e):
        return (comparable(e) if plain else e)[:L]

    low, mid, high = 1, 0, tot
    found = 0
    while True:
        if high == mid or high == 0:
            break
        if high - low <= 1:
            if form(table[low]) == target:
                found = low
            elif form(table[high]) == target:
                found = high
            break
        mid = (low + high) // 2
        if form(table[mid]) == target:
            found = mid
            break
        if form(table[mid]) > target:
            high = mid - 1
        else:
            low = mid + 1
    if not found:
        return None
    chosen = table[found]
    if plain:
        for i in range(max(found - 10, 0), min(found + 10, tot) + 1):
            e = table[i]
            q, a, b = e.find("=") + 1, e.find("(") + 1, e.find(")") + 1
            if a > 0 and b > 0:
                cut = q - 1 if inverted else a - 1
                if e[:cut] == chosen[:cut] and len(e[:cut]) == len(key):
                    chosen = e
                    break
    lemma, _, trad = chosen.partition("=")
    return lemma, trad.rstrip(" ")


def check_voc(path):
    name = os.path.basename(path)[:-4]
    if not 1 <= len(name) <= 8:
        err(path, "vocabulary name must have 1 to 8 characters")
    lines = read_lines(path)
    bases = {}
    for n, line in enumerate(lines, 1):
        if "=" not in line:
            err(path, f"line {n}: no '='")
            continue
        lemma, trad = line.split("=", 1)
        if lemma != lemma.strip(" ") or trad != trad.strip(" ") or not lemma or not trad:
            err(path, f"line {n}: blank at an end of a side, or an empty side")
        base = lemma
        if "(" in lemma or ")" in lemma:
            m = re.fullmatch(r"([^()]+)(\([^()]*\))", lemma)
            if not m or m.group(2) not in CODES:
                err(path, f"line {n}: unknown or misplaced notation: {lemma!r}")
            else:
                base = m.group(1)
        if "(" in trad or ")" in trad:
            err(path, f"line {n}: parentheses in the translation")
        if lemma == trad or base == trad:
            err(path, f"line {n}: lemma equals translation")
        if base in bases:
            err(path, f"line {n}: lemma {base!r} also on line {bases[base]}")
        bases[base] = n
    for n in range(1, len(lines)):
        if not lines[n - 1] < lines[n]:
            err(path, f"line {n + 1}: out of order after {lines[n - 1]!r}")
    # Every lemma must be found by the bisection, in both directions.
    normal = [""] + sorted(lines)
    for line in lines:
        lemma, trad = line.split("=", 1)
        key = comparable(lemma)
        r = ricerca(normal, key, False)
        if r is None or comparable(r[0]) != key:
            err(path, f"look-up of {key!r} fails")
    swapped = [""] + sorted(t + "=" + l for l, t in (x.split("=", 1) for x in lines))
    for line in lines:
        lemma, trad = line.split("=", 1)
        r = ricerca(swapped, trad, True)
        if r is None or r[0] != trad:
            err(path, f"inverted look-up of {trad!r} fails")
    return lines


def fragment_order(items):
    """Order in which the program writes a fragment list."""
    L = sorted(items, key=lambda s: s.lower())
    n = len(L)
    for i in range(n):
        for j in range(i + 1, n):
            if len(L[i]) < len(L[j]):
                L[i], L[j] = L[j], L[i]
    return [s.lower() for i, s in enumerate(L) if s and not (i > 0 and s == L[i - 1])]


def check_fragments(path, inverted):
    lines = read_lines(path)
    for n, line in enumerate(lines, 1):
        if "=" not in line:
            err(path, f"line {n}: no '='")
            continue
        left, right = line.split("=", 1)
        key, repl = (left, right) if inverted else (right, left)
        if not key:
            err(path, f"line {n}: empty key")
        elif key in repl.upper():
            err(path, f"line {n}: replacement contains its own key")
    if lines != fragment_order(lines):
        err(path, "lines are not in the order the program writes them")
    return lines


# ---- demo: translation with the default options, then transcription ----

SPACING = {"é": "è", ".": " . ", ",": " , ", "-": " - ", ";": " ; ", ":": " : ",
           "/": " / ", "'": "' ", "\u2019": "' ", "?": " ? ", "!": " ! ",
           "_": " _ ", ">": " > ", "<": " < ", "+": " + ", "«": " « ",
           "»": " » ", "\u201c": " \u201c ", "\u201d": " \u201d ", "[": " [ ",
           "]": " ] ", "\\": " \\ ", '"': ' " '}


def form_string(s):
    s = "".join(SPACING.get(c, c) for c in s)
    s = re.sub(" +", " ", s)
    return s.lower().strip(" ")


def proper(w):
    return w[:1].upper() + w[1:].lower()


def translate(table, inverted, line):
    orig = line
    t = " " + form_string(line) + " "
    residuo = len(t)
    parole, rest = [], t
    while " " in rest and len(parole) < 1000:
        i = rest.index(" ")
        parole.append(rest[:i + 1])
        rest = rest[i + 1:]
    parole.append("")
    wc = len(parole)
    runs = []
    for N in range(20, 0, -1):
        for j in range(0, (wc - N) if N > 1 else wc):
            runs.append("".join(parole[j:j + N]).rstrip(" "))
    for run in runs:
        if not run:
            continue
        r = ricerca(table, run, inverted)
        if r is None:
            continue
        lemma, trad = " " + r[0] + " ", " " + r[1] + " "
        done = False
        while True:
            voc = lemma
            if "(" in voc and ")" in voc and "(" not in run:
                voc = voc[:voc.index("(")] + voc[voc.index(")") + 1:]
            pos = t.find(voc)
            if pos < 0:
                break
            trad = trad.upper()
            if "(n)" in (lemma + trad).lower():
                trad = " ".join(proper(w) for w in trad.split(" "))
            if "(" in trad:
                trad = trad[:trad.index("(")] + " "
            t = t[:pos] + trad + t[pos + len(voc):]
            residuo = residuo - len(voc) + 1
            if residuo <= 1:
                done = True
                break
        if done:
            break
    # Final shaping.
    words, rest = [], t
    while " " in rest:
        i = rest.index(" ")
        w = rest[:i]
        rest = rest[i + 1:]
        p = orig.lower().find(w)
        if w and p >= 0:
            w = orig[p:p + len(w)]
        words.append(w)
    out = rest
    for i, w in enumerate(words):
        if w in ("", ".", ",", ";", ":", "!", "?"):
            out += w
        else:
            if i == 1 or "(n)" in w.lower() or words[i - 1] in (".", "?", "!"):
                w = proper(w)
            elif w[-1] in "ÀÁÈÉÌÍÒÓÙÚ" or ord(w[-1]) < 91:
                w = w.lower()
            out += " " + w
        out = out.strip(" ")
    return out


def transcribe(fragments, inverted, text):
    text = text.lower()
    for line in fragments:
        line = line.lower()
        if "=" not in line:
            continue
        left, right = line.split("=", 1)
        key, repl = (left, right.upper()) if inverted else (right, left.upper())
        if not key:
            continue
        while key in text:
            q = text.index(key)
            text = text[:q] + repl + text[q + len(key):]
    return text.rstrip(" ").lower()


DEMO_IT = ["Buon giorno, come stai?", "Il gatto nero mangia la pasta.",
           "Per favore, un caffè e un tè.", "Perché no? Roma è una bella città.",
           "C'è una casa bianca a Firenze.", "Ho fame, ad esempio."]
DEMO_EN = ["Good morning, how are you?", "The black cat eats the pasta.",
           "Where is the station?", "Thank you, the bill please."]


def demo(voc_lines, prc, pra):
    normal = [""] + sorted(voc_lines)
    swapped = [""] + sorted(t + "=" + l for l, t in (x.split("=", 1) for x in voc_lines))
    for line in DEMO_IT:
        out = translate(normal, False, line)
        print(f"{line}\n  -> {out}\n  -> {transcribe(prc, False, out)}")
    for line in DEMO_EN:
        out = translate(swapped, True, line)
        print(f"{line}\n  -> {out}\n  -> {transcribe(pra, True, out)}")


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    folder = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "samples")
    vocs = sorted(f for f in os.listdir(folder) if f.lower().endswith(".voc"))
    if not vocs:
        print("no .voc file found")
        return 1
    for f in vocs:
        path = os.path.join(folder, f)
        lines = check_voc(path)
        stem = path[:-4]
        prc = check_fragments(stem + ".PRC", False) if os.path.exists(stem + ".PRC") else None
        pra = check_fragments(stem + ".PRA", True) if os.path.exists(stem + ".PRA") else None
        if prc is None:
            err(path, "missing .PRC file")
        if pra is None:
            err(path, "missing .PRA file")
        notes = sum(1 for l in lines if "(" in l.split("=", 1)[0])
        phrases = sum(1 for l in lines if " " in l.split("=", 1)[0])
        print(f"{f}: {len(lines)} entries ({notes} with a notation, {phrases} phrases); "
              f"PRC {len(prc or [])} fragments; PRA {len(pra or [])} fragments")
        if "--demo" in sys.argv and prc is not None and pra is not None:
            demo(lines, prc, pra)
    for e in errors:
        print("ERROR", e)
    print("OK" if not errors else f"{len(errors)} error(s)")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
