// A message box's text is measured once for its text and font. The toolkit
// sets a box out from its text at each showing: it measures the text unwrapped
// and, for a long one, wrapped again at several widths (each measure shaping
// the whole text), though the same question is asked after every save. The
// box's layout takes the text's sizes from the measures kept for the last few
// texts instead; a text, font, wrapping or style not among them is measured
// as before, and its measures are kept.
#pragma once

class QLabel;

// From now on the layout of `label`'s window takes the label's sizes from the
// kept measures. A label that sets its text out through a text document (one
// too long to wrap at word ends) is measured each time, as before. Called
// again for the same label (a box kept for the next question), it changes
// nothing.
void AfxKeepBoxTextMeasures(QLabel* label);

// From now on `label`'s plain text is painted from an image of it kept for
// the last few texts: the toolkit lays the text out and shapes it again at
// each paint, the same lines each time the same question is shown. The image
// is the label painted by the toolkit once over its window's background, for
// its text, font, size, colours and setting out; a label whose background is
// not its window's plain colour, or that sets its text out through a text
// document, is painted as before.
void AfxKeepBoxTextPaint(QLabel* label);
