// Drawing in unit coordinates of a rectangle, (0, 0) top left and (1, 1)
// bottom right, so a picture scales to any place it is drawn into.
#pragma once

#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace datagen {

class Pen {
public:
    Pen(Canvas& canvas, const Rect& rect) : m_canvas(canvas), m_rect(rect) {}

    double X(double u) const { return m_rect.left + u * m_rect.Width(); }
    double Y(double v) const { return m_rect.top + v * m_rect.Height(); }
    double R(double r) const { return r * std::min(m_rect.Width(), m_rect.Height()); }
    double Outline() const { return std::max(1.0, R(0.04)); }

    void Circle(double u, double v, double r, Colour fill) {
        cairo_new_path(Cr());
        cairo_arc(Cr(), X(u), Y(v), R(r), 0, 2 * M_PI);
        m_canvas.FillAndOutline(fill, Outline());
    }
    void Box(double u0, double v0, double u1, double v1, Colour fill) {
        cairo_new_path(Cr());
        cairo_rectangle(Cr(), X(u0), Y(v0), X(u1) - X(u0), Y(v1) - Y(v0));
        m_canvas.FillAndOutline(fill, Outline());
    }
    // A box with corners rounded by r (in units of the shorter side).
    void Rounded(double u0, double v0, double u1, double v1, double r, Colour fill) {
        cairo_new_path(Cr());
        m_canvas.RoundedPath(X(u0), Y(v0), X(u1) - X(u0), Y(v1) - Y(v0), R(r));
        m_canvas.FillAndOutline(fill, Outline());
    }
    void Poly(std::initializer_list<std::pair<double, double>> points, Colour fill) {
        cairo_new_path(Cr());
        for (const auto& [u, v] : points) {
            cairo_line_to(Cr(), X(u), Y(v));
        }
        cairo_close_path(Cr());
        m_canvas.FillAndOutline(fill, Outline());
    }
    void Line(std::initializer_list<std::pair<double, double>> points, double width = 0.05,
              Colour colour = palette::kInk) {
        cairo_new_path(Cr());
        for (const auto& [u, v] : points) {
            cairo_line_to(Cr(), X(u), Y(v));
        }
        m_canvas.SetColour(colour);
        cairo_set_line_width(Cr(), R(width));
        cairo_stroke(Cr());
    }
    // Turns what is drawn until the matching Restore by angle (radians) about (u, v).
    void Turn(double u, double v, double angle) {
        cairo_save(Cr());
        cairo_translate(Cr(), X(u), Y(v));
        cairo_rotate(Cr(), angle);
        cairo_translate(Cr(), -X(u), -Y(v));
    }
    void Restore() { cairo_restore(Cr()); }

private:
    cairo_t* Cr() { return m_canvas.Context(); }
    Canvas& m_canvas;
    Rect m_rect;
};

} // namespace datagen
