#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QList>
#include <QPageLayout>

#include <utility>

class ReportPageIndex;

/// The report's pages one below the other on a grey ground, as they will print, each drawn only
/// when it comes into sight and only the last few kept: a report of any length shows at once
/// and holds the memory of a few pages.
class ReportPreviewView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Zoom { FitWidth, FitPage, Fixed };

    explicit ReportPreviewView(QWidget* parent = nullptr);

    /// Shows the pages of `index` on the paper of `layout`. The index is the caller's; it may
    /// find further pages later, which pagesFound() tells.
    void setPages(ReportPageIndex* index, const QPageLayout& layout);
    /// The index has found more pages.
    void pagesFound();

    void setZoom(Zoom zoom);
    /// Zooms in (a factor above 1) or out from the size shown now.
    void zoomBy(qreal factor);
    Zoom zoom() const { return m_zoom; }

    /// The page at the top of the view, from 0.
    int currentPage() const;
    void showPage(int index);

    /// The pages drawn and kept, most recently shown first.
    QList<int> pagesKept() const;
    /// How many pages are kept drawn at most.
    static constexpr qsizetype maximumPagesKept = 6;

signals:
    void currentPageChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScale();
    void updateScrollBars();
    QSizeF paperInPixels() const;
    qreal pageStep() const;
    const QImage& pageImage(int index);

    ReportPageIndex* m_index = nullptr;
    QPageLayout m_layout;
    Zoom m_zoom = Zoom::FitWidth;
    qreal m_pixelsPerPoint = 1.0;
    QList<std::pair<int, QImage>> m_kept; // most recently shown first
    int m_shownPage = -1;
};
