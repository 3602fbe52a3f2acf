// The letters' rich-text model on Qt's text document: for the letter pages,
// the designer and printing.
#pragma once

#include <string>

#include "output/letters/RtfDocument.h"

class QTextDocument;
class QTextEdit;
class TMyChild;

// Replaces the document's content by the model's; pictures become the
// document's image resources (a metafile a "[Picture]" placeholder).
void RtfToTextDocument(const RtfDocument& model, QTextDocument& document);
// The document's content as the model, pictures as PNG.
RtfDocument RtfFromTextDocument(const QTextDocument& document);

// A letter page's rich edit: the page's template merged with the return
// (nothing on other pages, nor when the template file is missing).
void ShowInterpretedRichData(TMyChild* window, QTextEdit* richEdit, const std::string& key, int ret);
// The letter of a letter form merged for printing; false when there is none
// (the message was shown).
bool MergedLetterDocument(int ret, const std::string& key, QTextDocument& document);
