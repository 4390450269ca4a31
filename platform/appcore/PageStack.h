// The pieces of a long page, each a document laid out apart (on a worker
// thread), shown one under the other in one scrolled view as one page. A
// text browser cannot take a document laid out elsewhere: it lays out anew
// whatever it is given, on its own thread.
#pragma once

#include <QAbstractScrollArea>

#include <memory>
#include <vector>

class QTextDocument;

namespace appcore {

struct PageGrids;

class PageStack : public QAbstractScrollArea {
public:
    struct Piece {
        QTextDocument* doc = nullptr; // laid out, a child of the view
        double top = 0;               // where its top stands on the page
        std::shared_ptr<const PageGrids> grids; // its tables' lines, drawn here (none: by its layout)
    };

    explicit PageStack(QWidget* parent = nullptr);

    // Lets go of every piece.
    void Clear();
    // Takes a laid-out document and shows it with its top at `top`, with
    // the lines of its tables the layout leaves to the view.
    void Add(QTextDocument* doc, double top, std::shared_ptr<const PageGrids> grids);
    const std::vector<Piece>& Pieces() const { return m_pieces; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void SetRanges();

    std::vector<Piece> m_pieces;
    double m_height = 0;
    double m_width = 0;
};

} // namespace appcore
