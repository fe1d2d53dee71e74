"""Small helpers for writing the artwork's SVG text.

One palette and one light: every piece is lit from above (slightly left), so
highlights sit on top edges and shadows fall straight down.
"""

import colorsys
import math
import random

# Lamp orange: every lit lamp colour keeps hue 35 degrees (the widget code turns
# it by fixed amounts to get its green and red lamps).
LAMP_HUE = 35.0


def hsv(h, s, v):
    r, g, b = colorsys.hsv_to_rgb((h % 360.0) / 360.0, s, v)
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


def lamp(s, v):
    return hsv(LAMP_HUE, s, v)


def f(x):
    """Number text with at most three decimals."""
    text = ("%.3f" % x).rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


class Svg:
    """Collects defs and body elements of one document with unique ids."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self.counter = 0

    def uid(self, stem):
        self.counter += 1
        return "%s%d" % (stem, self.counter)

    def add(self, text):
        self.body.append(text)

    def define(self, text):
        self.defs.append(text)

    # Paint servers ---------------------------------------------------------

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        gid = self.uid("lg")
        u = ' gradientUnits="userSpaceOnUse"' if units == "user" else ""
        self.define('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                    % (gid, f(x1), f(y1), f(x2), f(y2), u, stops_text(stops)))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, units=None):
        gid = self.uid("rg")
        u = ' gradientUnits="userSpaceOnUse"' if units == "user" else ""
        self.define('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>'
                    % (gid, f(cx), f(cy), f(r), u, stops_text(stops)))
        return "url(#%s)" % gid

    # Filters ----------------------------------------------------------------

    def blur(self, std, region=None):
        fid = self.uid("blur")
        self.define('<filter id="%s" %s><feGaussianBlur stdDeviation="%s"/></filter>'
                    % (fid, region_text(region), f(std)))
        return "url(#%s)" % fid

    def clip(self, shape):
        cid = self.uid("clip")
        self.define('<clipPath id="%s">%s</clipPath>' % (cid, shape))
        return "url(#%s)" % cid

    def brushed(self, seed, fx=0.003, fy=0.7, strength=0.22, region=None):
        """Linear brushed-metal grain, light and dark streaks laid over the
        source graphic."""
        fid = self.uid("brush")
        k = strength * 2.5
        self.define(
            '<filter id="%s" %s>'
            '<feTurbulence type="fractalNoise" baseFrequency="%s %s" numOctaves="2" seed="%d" result="n"/>'
            '<feColorMatrix in="n" type="matrix" values="0 0 0 0 1  0 0 0 0 1  0 0 0 0 1  %s 0 0 0 %s" result="light"/>'
            '<feColorMatrix in="n" type="matrix" values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 %s 0 0 %s" result="dark"/>'
            '<feComposite in="light" in2="SourceGraphic" operator="atop" result="lit"/>'
            '<feComposite in="dark" in2="lit" operator="atop"/>'
            '</filter>' % (fid, region_text(region), f(fx), f(fy), seed,
                           f(k), f(-k * 0.45), f(k), f(-k * 0.45)))
        return "url(#%s)" % fid

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<defs>%s</defs>%s</svg>\n'
                % (self.width, self.height, self.width, self.height, "".join(self.defs), "".join(self.body)))


def stops_text(stops):
    out = []
    for stop in stops:
        offset, colour = stop[0], stop[1]
        opacity = stop[2] if len(stop) > 2 else 1.0
        out.append('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(offset), colour, f(opacity)))
    return "".join(out)


def region_text(region):
    if region is None:
        return 'x="-20%" y="-20%" width="140%" height="140%"'
    x, y, w, h = region
    return 'filterUnits="userSpaceOnUse" x="%s" y="%s" width="%s" height="%s"' % (f(x), f(y), f(w), f(h))


def circle(cx, cy, r, **attrs):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r), attr_text(attrs))


def rect(x, y, w, h, rx=0, **attrs):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s"%s/>' % (f(x), f(y), f(w), f(h), f(rx), attr_text(attrs))


def path(d, **attrs):
    return '<path d="%s"%s/>' % (d, attr_text(attrs))


def group(content, **attrs):
    return "<g%s>%s</g>" % (attr_text(attrs), "".join(content) if isinstance(content, list) else content)


def label(x, y, text, size, weight=700, fill="#c9ccd1", anchor="middle", spacing=1.5, opacity=1.0, **attrs):
    return ('<text x="%s" y="%s" font-family="Open Sans" font-size="%s" font-weight="%d" fill="%s" '
            'text-anchor="%s" letter-spacing="%s" fill-opacity="%s"%s>%s</text>'
            % (f(x), f(y), f(size), weight, fill, anchor, f(spacing), f(opacity), attr_text(attrs), text))


def attr_text(attrs):
    out = []
    for key, value in attrs.items():
        name = key.rstrip("_").replace("_", "-")
        out.append(' %s="%s"' % (name, f(value) if isinstance(value, float) else value))
    return "".join(out)


def concentric_grain(cx, cy, r0, r1, seed, light="#ffffff", dark="#000000", amount=0.06, spacing=0.9):
    """Rings of slightly varying brightness: the lathe marks of turned metal."""
    rng = random.Random(seed)
    out = []
    r = r0
    while r < r1:
        a = rng.random() * amount
        colour = light if rng.random() < 0.5 else dark
        out.append(circle(cx, cy, r, fill="none", stroke=colour, stroke_opacity=f(a), stroke_width=f(spacing)))
        r += spacing * (0.8 + rng.random() * 0.5)
    return "".join(out)


def conic_sheen(svg, cx, cy, r, peaks, segments=120, strength=0.35, colour="#ffffff"):
    """Fan of thin wedges whose opacity follows the light: the anisotropic
    highlights of brushed metal. peaks are angles in degrees (clockwise from
    12 o'clock) where the sheen is brightest."""
    out = []
    for i in range(segments):
        a0 = 2 * math.pi * i / segments
        a1 = 2 * math.pi * (i + 1.15) / segments
        mid = math.degrees((a0 + a1) / 2)
        level = 0.0
        for p in peaks:
            d = math.radians(mid - p)
            level = max(level, math.cos(d) ** 8 if math.cos(d) > 0 else 0.0)
        if level < 0.01:
            continue
        x0, y0 = cx + r * math.sin(a0), cy - r * math.cos(a0)
        x1, y1 = cx + r * math.sin(a1), cy - r * math.cos(a1)
        out.append(path("M%s %sL%s %sL%s %sZ" % (f(cx), f(cy), f(x0), f(y0), f(x1), f(y1)),
                        fill=colour, fill_opacity=f(level * strength)))
    return "".join(out)
