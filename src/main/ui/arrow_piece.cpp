/*
 * Draws one piece of a multi-day arrow in a memo cell: a head at the left, a plain line, or a head
 * at the right, all at one height so neighbouring pieces join.
 */
#include "main/ui/arrow_piece.h"

#include <QPainter>
#include <QPolygon>

namespace kelmora {

void drawArrowPiece(QPainter& p, ArrowMark kind, int L, int T, int R, int half, const QColor& colour) {
    // Any other mark draws nothing, and it returns before save, so there is nothing to restore.
    if (kind != ArrowStart && kind != ArrowThrough && kind != ArrowEnd) return;
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, kArrowPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const int y = T + half;
    switch (kind) {
        case ArrowStart:  // head at the left, pointing back at the first day
            p.drawPolyline(QPolygon({{R, y}, {L + 5, y}, {L + 15, T + 3}}));
            // The two head strokes end three pixels inside the top and bottom of a band 2×half
            // high; with top 100 and half 8 they reach 103 and 113, evenly about the line at 108.
            p.drawLine(L + 5, y, L + 15, T + 2 * half - 3);
            break;
        case ArrowThrough:
            p.drawLine(R, y, L, y);
            break;
        case ArrowEnd:  // head at the right
            p.drawPolyline(QPolygon({{L, y}, {R - 5, y}, {R - 15, T + 3}}));
            p.drawLine(R - 5, y, R - 15, T + 2 * half - 3);
            break;
        default: break;
    }
    p.restore();
}

}  // namespace kelmora
