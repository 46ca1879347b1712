#pragma once

namespace quenlor::qt {

// The desktop window: `quenlor [VOCABULARY.voc]`. With the hidden option
// `--screenshot FILE [VOCABULARY.voc]` the window saves a picture of itself
// once it has opened the vocabulary, and ends.
int runWindow(int argc, char** argv);

}  // namespace quenlor::qt
