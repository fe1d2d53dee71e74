"""The plug-in's artwork, one function per image, each returning SVG text.

Everything shares the palette and the top light of svgkit. Sizes and centres
follow the widget code that draws the images: knob centres and pivots, the
slice layout of the switches, the filmstrip frame pitch.
"""

import math

from svgkit import (Svg, circle, concentric_grain, conic_sheen, f, group, hsv, label, lamp, path, rect)

GREEN_HUE = 128.0

# Metal tones, dark and light.
DARK_METAL = ["#545961", "#373b41", "#23262a"]
LIGHT_METAL = ["#eef0f2", "#c9cdd2", "#9ba0a7"]


# ---------------------------------------------------------------------------
# Shared parts


def lamp_lens(svg, cx, cy, r, lit):
    """A round lamp lens with its rim; lit adds the orange glow around it."""
    out = []
    if lit:
        glow = svg.radial([(0, lamp(0.55, 1.0), 0.9), (0.22, lamp(0.95, 1.0), 0.55),
                           (0.5, lamp(1.0, 1.0), 0.16), (1, lamp(1.0, 1.0), 0)],
                          cx=cx, cy=cy, r=r * 3.2, units="user")
        out.append(circle(cx, cy, r * 3.2, fill=glow))
        lens = svg.radial([(0, lamp(0.12, 1.0)), (0.45, lamp(0.7, 1.0)), (1, lamp(1.0, 0.8))],
                          cx=0.45, cy=0.4, r=0.6)
        rim = lamp(1.0, 0.35)
        rim_opacity = 0.75
    else:
        lens = svg.radial([(0, lamp(0.45, 0.26), 0.8), (0.7, lamp(0.6, 0.12), 0.85), (1, "#050403", 0.9)],
                          cx=0.45, cy=0.4, r=0.6)
        rim = "#000000"
        rim_opacity = 0.8
    out.append(circle(cx, cy, r, fill=lens))
    out.append(circle(cx, cy, r, fill="none", stroke=rim, stroke_opacity=f(rim_opacity),
                      stroke_width=f(r * 0.13)))
    shine = svg.radial([(0, "#ffffff", 0.75 if lit else 0.35), (1, "#ffffff", 0)],
                       cx=cx - r * 0.3, cy=cy - r * 0.38, r=r * 0.45, units="user")
    out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>'
               % (f(cx - r * 0.3), f(cy - r * 0.38), f(r * 0.45), f(r * 0.3), shine))
    return "".join(out)


def knob(svg, cx, cy, R, light, seed):
    """A knob seen from above: shadow, knurled skirt, turned cap."""
    out = []
    shadow = svg.blur(R * 0.07)
    out.append(circle(cx, cy + R * 0.07, R * 1.01, fill="#000000", fill_opacity="0.7", filter=shadow))
    if light:
        skirt = svg.linear([(0, "#e3e6e9"), (0.55, "#aeb3b9"), (1, "#7d838a")])
        cap = svg.linear([(0, "#e7e9ec"), (1, "#c2c6cb")])
        ridge_light, ridge_dark = 0.35, 0.18
    else:
        skirt = svg.linear([(0, "#50555c"), (0.5, "#2a2d32"), (1, "#141518")])
        cap = svg.linear([(0, "#3d4147"), (1, "#2a2d32")])
        ridge_light, ridge_dark = 0.12, 0.45
    out.append(circle(cx, cy, R, fill=skirt))
    # Grip ridges around the skirt.
    ridges = []
    count = 72
    for i in range(count):
        a = 2 * math.pi * i / count
        s, c = math.sin(a), math.cos(a)
        ridges.append(path("M%s %sL%s %s" % (f(cx + s * R * 0.83), f(cy - c * R * 0.83),
                                            f(cx + s * R * 0.985), f(cy - c * R * 0.985)),
                           stroke="#ffffff" if i % 2 == 0 else "#000000",
                           stroke_opacity=f(ridge_light if i % 2 == 0 else ridge_dark),
                           stroke_width=f(R * 0.022)))
    out.append("".join(ridges))
    out.append(circle(cx, cy, R, fill="none", stroke="#000000", stroke_opacity="0.85", stroke_width=f(R * 0.02)))
    # Cap.
    rc = R * 0.8
    clip = svg.clip(circle(cx, cy, rc))
    cap_content = [circle(cx, cy, rc, fill=cap),
                   concentric_grain(cx, cy, 1, rc, seed, amount=0.10 if light else 0.07,
                                    spacing=max(0.6, R / 110.0)),
                   group(conic_sheen(svg, cx, cy, rc, [-40, 140], strength=0.55 if light else 0.2),
                         filter=svg.blur(R * 0.01)),
                   conic_sheen(svg, cx, cy, rc, [50, 230], strength=0.12 if light else 0.25, colour="#000000")]
    out.append(group(cap_content, clip_path=clip))
    bevel = svg.linear([(0, "#ffffff", 0.55 if light else 0.28), (0.5, "#ffffff", 0.0), (1, "#000000", 0.6)])
    out.append(circle(cx, cy, rc - R * 0.012, fill="none", stroke=bevel, stroke_width=f(R * 0.028)))
    out.append(circle(cx, cy, rc + R * 0.012, fill="none", stroke="#000000", stroke_opacity="0.55",
                      stroke_width=f(R * 0.02)))
    return "".join(out)


def glow_dot(svg, cx, cy, r):
    glow = svg.radial([(0, lamp(0.6, 1.0), 0.85), (0.35, lamp(1.0, 1.0), 0.4), (1, lamp(1.0, 1.0), 0)],
                      cx=cx, cy=cy, r=r * 2.6, units="user")
    core = svg.radial([(0, lamp(0.1, 1.0)), (0.55, lamp(0.75, 1.0)), (1, lamp(1.0, 0.9))], cx=0.45, cy=0.4, r=0.6)
    return circle(cx, cy, r * 2.6, fill=glow) + circle(cx, cy, r, fill=core)


def brushed_disc(svg, cx, cy, r, seed, light=True, sheen=(-40, 140)):
    base = svg.linear([(0, LIGHT_METAL[0] if light else DARK_METAL[0]),
                       (1, LIGHT_METAL[2] if light else DARK_METAL[2])])
    clip = svg.clip(circle(cx, cy, r))
    content = [circle(cx, cy, r, fill=base),
               concentric_grain(cx, cy, 1, r, seed, amount=0.12, spacing=max(0.6, r / 90.0)),
               group(conic_sheen(svg, cx, cy, r, list(sheen), strength=0.5), filter=svg.blur(r * 0.012)),
               conic_sheen(svg, cx, cy, r, [sheen[0] + 90, sheen[1] + 90], strength=0.15, colour="#000000")]
    return group(content, clip_path=clip)


# ---------------------------------------------------------------------------
# Lamps


def lamp_image(lit):
    svg = Svg(81, 81)
    svg.add(lamp_lens(svg, 40.5, 40.5, 12.5, lit))
    return svg.text()


# ---------------------------------------------------------------------------
# Knobs


def small_knob(light):
    svg = Svg(361, 361)
    svg.add(knob(svg, 180.5, 180.5, 88, light, seed=11 if light else 12))
    return svg.text()


def small_knob_indicator():
    svg = Svg(361, 361)
    svg.add(glow_dot(svg, 180.5, 180.5 - 56, 7))
    return svg.text()


def big_knob(light):
    svg = Svg(800, 800)
    svg.add(knob(svg, 400, 400, 150, light, seed=21 if light else 22))
    return svg.text()


def big_knob_marker():
    svg = Svg(405, 405)
    c = 202.5
    x, y0, y1, w = c - 4.5, c - 114, c - 68, 9
    region = (x - 24, y0 - 24, w + 48, y1 - y0 + 48)
    glow = svg.blur(5, region=region)
    svg.add(rect(x - 1, y0 - 1, w + 2, y1 - y0 + 2, rx=5.5, fill=lamp(0.9, 1.0), fill_opacity="0.9", filter=glow))
    bar = svg.linear([(0, lamp(0.2, 1.0)), (0.5, lamp(0.6, 1.0)), (1, lamp(1.0, 0.95))], x1=0, y1=0, x2=1, y2=0)
    svg.add(rect(x, y0, w, y1 - y0, rx=4.5, fill=bar))
    svg.add(rect(x + 2.5, y0 + 3, 2.2, y1 - y0 - 6, rx=1.1, fill="#ffffff", fill_opacity="0.45"))
    return svg.text()


def metal_knob_background():
    svg = Svg(370, 370)
    c = 185
    svg.add(circle(c, c + 7, 124, fill="#000000", fill_opacity="0.7", filter=svg.blur(7)))
    well = svg.linear([(0, "#0b0c0d"), (1, "#2b2e33")])
    svg.add(circle(c, c, 124, fill=well))
    svg.add(circle(c, c, 124, fill="none", stroke="#000000", stroke_opacity="0.9", stroke_width="2"))
    lip = svg.linear([(0, "#000000", 0.5), (1, "#ffffff", 0.18)])
    svg.add(circle(c, c, 120.5, fill="none", stroke=lip, stroke_width="2.5"))
    return svg.text()


def metal_knob_body():
    svg = Svg(370, 370)
    c = 185
    svg.add(brushed_disc(svg, c, c, 117, seed=31))
    edge = svg.linear([(0, "#ffffff", 0.6), (0.5, "#ffffff", 0.0), (1, "#000000", 0.5)])
    svg.add(circle(c, c, 116, fill="none", stroke=edge, stroke_width="2.5"))
    svg.add(circle(c, c, 117.5, fill="none", stroke="#000000", stroke_opacity="0.6", stroke_width="1.5"))
    return svg.text()


def metal_knob_pointer():
    svg = Svg(370, 370)
    svg.add(glow_dot(svg, 185, 185 - 97, 7))
    return svg.text()


# ---------------------------------------------------------------------------
# Slide switch: three track slices and the handle.

TRACK_CENTRE = 47.5
TRACK_RADIUS = 37.0


def track_layers(svg, shape, light, vertical=False, which="middle"):
    """shape(inset) gives path data of the pill outline shrunk by inset, drawn
    lengthwise along x; the vertical slices are turned about the diagonal
    afterwards, so their shading across the track is made symmetric and the
    light still comes from the top."""
    out = []
    # Soft shadow from stacked outlines: a blur would fade at the slice edges,
    # and the middle slice must stay the same all along to stretch.
    for grow in (4.5, 3.5, 2.5, 1.5):
        out.append(path(shape(-grow), fill="#000000", fill_opacity="0.14"))
    out.append(path(shape(0), fill="#060607"))
    top, bottom = TRACK_CENTRE - TRACK_RADIUS, TRACK_CENTRE + TRACK_RADIUS
    across = dict(x1=0, y1=top, x2=0, y2=bottom, units="user")
    if vertical:
        if light:
            inner = svg.linear([(0, "#9ba0a7"), (0.5, "#d8dbdf"), (1, "#9ba0a7")], **across)
        else:
            inner = svg.linear([(0, "#060607"), (0.5, "#1b1d21"), (1, "#060607")], **across)
        lip = svg.linear([(0, "#000000", 0.45), (0.25, "#000000", 0.0), (0.75, "#000000", 0.0), (1, "#000000", 0.45)],
                         **across)
    else:
        if light:
            inner = svg.linear([(0, "#8e939a"), (0.3, "#c3c7cc"), (0.75, "#dadde1"), (1, "#bfc3c8")], **across)
        else:
            inner = svg.linear([(0, "#050506"), (0.3, "#121316"), (0.8, "#1d1f23"), (1, "#24272b")], **across)
        lip = svg.linear([(0, "#000000", 0.6), (0.5, "#000000", 0.0), (0.85, "#ffffff", 0.0),
                          (1, "#ffffff", 0.22 if light else 0.12)], **across)
    out.append(path(shape(3), fill=inner))
    out.append(path(shape(3), fill="none", stroke=lip, stroke_width="2"))
    if vertical and which == "start":
        shade = svg.linear([(0, "#000000", 0.55), (1, "#000000", 0.0)], x1=4, y1=0, x2=26, y2=0, units="user")
        out.append(path(shape(3), fill=shade))
    if vertical and which == "end":
        shine = svg.linear([(0, "#ffffff", 0.0), (1, "#ffffff", 0.2 if light else 0.1)], x1=10, y1=0, x2=34, y2=0,
                           units="user")
        out.append(path(shape(3), fill="none", stroke=shine, stroke_width="2"))
    return "".join(out)


def pill(x_left, x_right, round_left, round_right):
    """Horizontal pill from x_left to x_right (centres of the round ends)."""
    def shape(inset):
        r = TRACK_RADIUS - inset
        top, bottom = TRACK_CENTRE - r, TRACK_CENTRE + r
        d = "M%s %s" % (f(x_left), f(top))
        d += "L%s %s" % (f(x_right), f(top))
        if round_right:
            d += "A%s %s 0 0 1 %s %s" % (f(r), f(r), f(x_right), f(bottom))
        else:
            d += "L%s %s" % (f(x_right), f(bottom))
        d += "L%s %s" % (f(x_left), f(bottom))
        if round_left:
            d += "A%s %s 0 0 1 %s %s" % (f(r), f(r), f(x_left), f(top))
        d += "Z"
        return d
    return shape


def track_slice(which, light, vertical):
    length = {"start": 39, "middle": 77 if light else 76, "end": 39}[which]
    if which == "start":
        shape = pill(39, 400, True, False)
    elif which == "middle":
        shape = pill(-200, 400, False, False)
    else:
        shape = pill(-400, 0, False, True)
    w, h = (95, length) if vertical else (length, 95)
    svg = Svg(w, h)
    content = track_layers(svg, shape, light, vertical, which)
    # The vertical slices are the horizontal ones turned about the diagonal.
    svg.add(group(content, transform="matrix(0 1 1 0 0 0)") if vertical else content)
    return svg.text()


def switch_handle():
    svg = Svg(95, 95)
    cx, cy, r = 43, 45.5, 32
    svg.add(circle(cx, cy + 3.5, r + 0.5, fill="#000000", fill_opacity="0.75", filter=svg.blur(3)))
    svg.add(brushed_disc(svg, cx, cy, r, seed=41))
    edge = svg.linear([(0, "#ffffff", 0.75), (0.45, "#ffffff", 0.0), (1, "#000000", 0.55)])
    svg.add(circle(cx, cy, r - 1.2, fill="none", stroke=edge, stroke_width="2"))
    svg.add(circle(cx, cy, r, fill="none", stroke="#000000", stroke_opacity="0.7", stroke_width="1.2"))
    # A shallow dimple in the middle for the finger.
    dimple = svg.linear([(0, "#000000", 0.22), (1, "#ffffff", 0.3)])
    svg.add(circle(cx, cy, r * 0.42, fill=dimple))
    return svg.text()


# ---------------------------------------------------------------------------
# Push button and icon button


def push_button(down):
    svg = Svg(85, 85)
    c = 42.5
    svg.add(circle(c, c + 1.5, 39.5, fill="#000000", fill_opacity="0.6", filter=svg.blur(1.8)))
    ring = svg.linear([(0, "#1d1f22"), (0.5, "#0a0a0b"), (1, "#030303")])
    svg.add(circle(c, c, 38, fill=ring))
    svg.add(circle(c, c, 37.5, fill="none", stroke=svg.linear([(0, "#ffffff", 0.14), (0.5, "#ffffff", 0), (1, "#ffffff", 0.05)]),
                   stroke_width="1"))
    svg.add(circle(c, c, 30, fill="#000000"))
    if down:
        face = svg.linear([(0, "#1c1e21"), (1, "#2d3035")])
        svg.add(circle(c, c + 0.8, 28, fill=face))
        inner = svg.linear([(0, "#000000", 0.7), (0.35, "#000000", 0.0)])
        svg.add(circle(c, c + 0.8, 27, fill="none", stroke=inner, stroke_width="3"))
    else:
        face = svg.linear([(0, "#555a61"), (0.5, "#2f3237"), (1, "#1d1f23")])
        svg.add(circle(c, c, 28, fill=face))
        shine = svg.radial([(0, "#ffffff", 0.22), (1, "#ffffff", 0)], cx=0.5, cy=0.15, r=0.55)
        svg.add('<ellipse cx="%s" cy="%s" rx="19" ry="11" fill="%s"/>' % (f(c), f(c - 14), shine))
        svg.add(circle(c, c, 27.3, fill="none",
                       stroke=svg.linear([(0, "#ffffff", 0.35), (0.5, "#ffffff", 0), (1, "#000000", 0.5)]),
                       stroke_width="1.4"))
    return svg.text()


def icon_button(on, pressed):
    svg = Svg(69, 69)
    c = 34.5
    svg.add(circle(c, c + 1.5, 29.5, fill="#000000", fill_opacity="0.55", filter=svg.blur(1.5)))
    svg.add(circle(c, c, 28, fill=svg.linear([(0, "#0a0a0b"), (1, "#222428")])))
    if on:
        green = hsv(GREEN_HUE, 0.85, 0.9)
        glow = svg.radial([(0, green, 0), (0.72, green, 0), (0.84, hsv(GREEN_HUE, 0.6, 1.0), 0.85), (1, green, 0)],
                          cx=c, cy=c, r=29, units="user")
        svg.add(circle(c, c, 29, fill=glow))
        svg.add(circle(c, c, 25.2, fill="none", stroke=hsv(GREEN_HUE, 0.75, 1.0), stroke_width="2.6"))
    if pressed:
        face = svg.linear([(0, "#858a90"), (1, "#72777d")])
        svg.add(circle(c, c + 0.6, 22, fill=face))
        svg.add(circle(c, c + 0.6, 21, fill="none", stroke=svg.linear([(0, "#000000", 0.45), (0.4, "#000000", 0)]),
                       stroke_width="2.2"))
    else:
        face = svg.linear([(0, "#c0c4c9"), (0.55, "#8e9399"), (1, "#63686e")])
        svg.add(circle(c, c, 22, fill=face))
        shine = svg.radial([(0, "#ffffff", 0.5), (1, "#ffffff", 0)], cx=0.5, cy=0.2, r=0.55)
        svg.add('<ellipse cx="%s" cy="%s" rx="14" ry="8" fill="%s"/>' % (f(c), f(c - 11), shine))
    svg.add(circle(c, c, 22, fill="none", stroke="#000000", stroke_opacity="0.6", stroke_width="1"))
    return svg.text()


# ---------------------------------------------------------------------------
# Fader


def slot_layers(svg, shape):
    out = [path(shape(-1), fill="#ffffff", fill_opacity="0.16"),
           path(shape(0), fill="#000000"),
           path(shape(0.8), fill=svg.linear([(0, "#000000"), (0.7, "#0d0e10"), (1, "#1b1d20")],
                                              x1=0, y1=3, x2=0, y2=13, units="user"))]
    return "".join(out)


def slot(x_left, x_right, round_left, round_right):
    def shape(inset):
        r = 5 - inset
        top, bottom = 8 - r, 8 + r
        d = "M%s %sL%s %s" % (f(x_left), f(top), f(x_right), f(top))
        d += ("A%s %s 0 0 1 %s %s" % (f(r), f(r), f(x_right), f(bottom))) if round_right else "L%s %s" % (f(x_right), f(bottom))
        d += "L%s %s" % (f(x_left), f(bottom))
        d += ("A%s %s 0 0 1 %s %s" % (f(r), f(r), f(x_left), f(top))) if round_left else ""
        return d + "Z"
    return shape


def fader_left_cap():
    svg = Svg(16, 16)
    svg.add(slot_layers(svg, slot(8, 100, True, False)))
    return svg.text()


def fader_track():
    svg = Svg(188, 16)
    svg.add(slot_layers(svg, slot(-100, 300, False, False)))
    return svg.text()


def fader_right_cap():
    svg = Svg(16, 16)
    svg.add(slot_layers(svg, slot(-100, 8, False, True)))
    return svg.text()


def fader_thumb():
    svg = Svg(83, 53)
    x0, x1, y0, y1 = 6, 77, 5, 46
    svg.add(rect(x0, y0 + 3, x1 - x0, y1 - y0, rx=4, fill="#000000", fill_opacity="0.7", filter=svg.blur(2.2)))
    body = svg.linear([(0, "#3a3e44"), (0.5, "#212327"), (1, "#111214")])
    svg.add(rect(x0, y0, x1 - x0, y1 - y0, rx=4, fill=body))
    chrome = svg.linear([(0, "#f4f5f7"), (0.35, "#b3b8be"), (0.55, "#eceef0"), (1, "#6f747b")])
    for cx0 in (x0, x1 - 14):
        svg.add(rect(cx0, y0, 14, y1 - y0, rx=4, fill=chrome))
        svg.add(rect(cx0 + 0.5, y0 + 0.5, 13, y1 - y0 - 1, rx=3.5, fill="none", stroke="#000000",
                     stroke_opacity="0.45", stroke_width="1"))
    ribs = []
    x = x0 + 17
    while x < x1 - 16:
        ribs.append(rect(x, y0 + 4, 1.2, y1 - y0 - 8, fill="#000000", fill_opacity="0.55"))
        ribs.append(rect(x + 1.2, y0 + 4, 0.8, y1 - y0 - 8, fill="#ffffff", fill_opacity="0.12"))
        x += 3.2
    svg.add("".join(ribs))
    svg.add(rect(40.5, y0 + 2, 2, y1 - y0 - 4, fill="#f2f2f2", fill_opacity="0.9"))
    svg.add(rect(x0, y0, x1 - x0, y1 - y0, rx=4, fill="none", stroke="#000000", stroke_width="1"))
    return svg.text()


# ---------------------------------------------------------------------------
# Step filmstrip: Off, Half, Full, Ratchet, 46 x 76 each.


def lit_bar(svg, x, y, w, h, region):
    glow = svg.blur(3, region=region)
    fill = svg.linear([(0, lamp(0.45, 1.0)), (0.5, lamp(0.9, 1.0)), (1, lamp(1.0, 0.85))])
    return (rect(x, y, w, h, rx=2, fill=lamp(1.0, 1.0), fill_opacity="0.85", filter=glow)
            + rect(x, y, w, h, rx=2, fill=fill)
            + rect(x + 1, y + 1, w - 2, h * 0.45, rx=1.5, fill=svg.linear([(0, "#ffffff", 0.3), (1, "#ffffff", 0)])))


def step_filmstrip():
    svg = Svg(46, 304)
    for k in range(4):
        y = 76 * k
        frame = []
        frame.append(rect(1.5, y + 1.5, 43, 73, rx=6, fill="#000000", fill_opacity="0.9"))
        frame.append(rect(1.5, y + 1.5, 43, 73, rx=6, fill="none",
                          stroke=svg.linear([(0, "#000000", 0.0), (0.85, "#ffffff", 0.0), (1, "#ffffff", 0.16)]),
                          stroke_width="1"))
        glass = svg.linear([(0, "#0c0d0f"), (1, "#1c1e21")])
        frame.append(rect(4.5, y + 4.5, 37, 67, rx=4, fill=glass))
        region = (4.5, y + 4.5, 37, 67)
        bars = {0: [], 1: [(8.5, 14.5)], 2: [(8.5, 29)], 3: [(10.5, 8), (27.5, 8)]}[k]
        for bx, bw in bars:
            frame.append(lit_bar(svg, bx, y + 8.5, bw, 59, region))
        frame.append(rect(4.5, y + 4.5, 37, 30, rx=4, fill=svg.linear([(0, "#ffffff", 0.07), (1, "#ffffff", 0)])))
        svg.add(group(frame))
    return svg.text()


# ---------------------------------------------------------------------------
# Level meter filmstrip: 41 frames of 462 x 34, frame k lights k of 40 segments.

METER_SEGMENTS = 40


def segment_hue(i):
    if i >= 36:
        return 8.0
    if i >= 30:
        return 24.0
    return 35.0


def meter_filmstrip():
    svg = Svg(462, 34 * 41)
    pitch = 446.0 / METER_SEGMENTS
    seg_w = pitch - 2.6
    slot_fill = svg.linear([(0, "#0a0b0c"), (1, "#1a1b1e")])
    edge = svg.linear([(0, "#000000", 0.0), (0.8, "#ffffff", 0.0), (1, "#ffffff", 0.15)])
    unlit = {h: svg.linear([(0, hsv(h, 0.7, 0.2)), (1, hsv(h, 0.8, 0.13))]) for h in (35.0, 24.0, 8.0)}
    lit = {h: svg.linear([(0, hsv(h, 0.35, 1.0)), (0.45, hsv(h, 0.9, 1.0)), (1, hsv(h, 1.0, 0.82))])
           for h in (35.0, 24.0, 8.0)}
    for k in range(41):
        y = 34 * k
        frame = [rect(1, y + 2, 460, 30, rx=6, fill="#000000"),
                 rect(1, y + 2, 460, 30, rx=6, fill="none", stroke=edge, stroke_width="1"),
                 rect(4, y + 5, 454, 24, rx=4, fill=slot_fill)]
        glow = []
        for i in range(METER_SEGMENTS):
            x = 8 + i * pitch + 1.3
            h = segment_hue(i)
            if i < k:
                glow.append(rect(x, y + 9, seg_w, 16, rx=1.5, fill=hsv(h, 1.0, 1.0)))
                frame.append(rect(x, y + 9, seg_w, 16, rx=1.5, fill=lit[h]))
            else:
                frame.append(rect(x, y + 9, seg_w, 16, rx=1.5, fill=unlit[h]))
        if glow:
            frame.insert(3, group(glow, filter=svg.blur(2.5, region=(4, y + 5, 454, 24)), opacity="0.8"))
        frame.append(rect(4, y + 5, 454, 10, rx=4, fill="#ffffff", fill_opacity="0.05"))
        svg.add(group(frame))
    return svg.text()


# ---------------------------------------------------------------------------
# Editor background, 919 x 493, around the controls' design positions.

TEXT = "#b9bdc3"
TEXT_DIM = "#7e838a"


def well(svg, x, y, w, h, rx=8):
    """A recessed plate in the panel."""
    edge = svg.linear([(0, "#000000", 0.55), (0.08, "#000000", 0.0), (0.92, "#ffffff", 0.0), (1, "#ffffff", 0.09)],
                      x1=0, y1=y, x2=0, y2=y + h, units="user")
    fill = svg.linear([(0, "#151619"), (1, "#1d1f23")], x1=0, y1=y, x2=0, y2=y + h, units="user")
    return (rect(x, y, w, h, rx=rx, fill=fill, fill_opacity="0.9")
            + rect(x + 0.5, y + 0.5, w - 1, h - 1, rx=rx, fill="none", stroke=edge, stroke_width="1.5"))


def screw(svg, cx, cy, angle):
    head = svg.linear([(0, "#aeb3b9"), (1, "#4d5258")])
    a = math.radians(angle)
    dx, dy = 3.2 * math.cos(a), 3.2 * math.sin(a)
    return (circle(cx, cy + 0.8, 5, fill="#000000", fill_opacity="0.5")
            + circle(cx, cy, 4.6, fill=head)
            + path("M%s %sL%s %s" % (f(cx - dx), f(cy - dy), f(cx + dx), f(cy + dy)),
                   stroke="#1a1b1d", stroke_width="1.3", stroke_linecap="round"))


def knob_socket(svg, cx, cy, r):
    """Dark ring under a knob so it sits in the panel."""
    ring = svg.linear([(0, "#000000", 0.6), (1, "#ffffff", 0.08)])
    return circle(cx, cy, r, fill="#0f1012", fill_opacity="0.6") + circle(cx, cy, r, fill="none", stroke=ring, stroke_width="1.5")


def editor_background():
    W, H = 919, 493
    svg = Svg(W, H)
    panel = svg.linear([(0, "#34373c"), (0.5, "#2a2d31"), (1, "#222428")])
    svg.add(group(rect(0, 0, W, H, fill=panel), filter=svg.brushed(7, fx=0.0025, fy=1.1, region=(0, 0, W, H), strength=0.07)))
    svg.add(rect(0.5, 0.5, W - 1, H - 1, fill="none", stroke="#ffffff", stroke_opacity="0.08", stroke_width="1"))
    svg.add(rect(0, H - 2, W, 2, fill="#000000", fill_opacity="0.5"))

    # Header: clear button, name.
    svg.add(circle(42, 48, 22, fill="#000000", fill_opacity="0.35"))
    svg.add(label(70, 47, "CLEAR", 12.5, fill=TEXT, anchor="start", spacing=2))
    svg.add(label(70, 60, "SHIFT + CLICK", 8, weight=600, fill=TEXT_DIM, anchor="start", spacing=1.2))
    svg.add('<text x="888" y="46" font-family="Open Sans" font-size="30" text-anchor="end" letter-spacing="0.3">'
            '<tspan font-weight="300" fill="#d7dade">quoravel</tspan>'
            '<tspan font-weight="800" fill="%s">Gate</tspan></text>' % lamp(0.85, 1.0))
    svg.add(label(888, 61, "KORVEL TONWORKS", 8, weight=700, fill=TEXT_DIM, anchor="end", spacing=3))

    # Steps and the length bar.
    svg.add(well(svg, 14, 68, 891, 138))
    for i in range(16):
        cx = 28 + 54 * i + 24.5
        downbeat = i % 4 == 0
        svg.add(label(cx, 79.5, str(i + 1), 9, weight=800 if downbeat else 600,
                      fill=lamp(0.55, 0.95) if downbeat else TEXT_DIM, spacing=0.5))
    for beat in range(1, 4):
        x = 28 + 54 * 4 * beat - 2.5
        svg.add(rect(x - 0.5, 86, 1, 70, fill="#000000", fill_opacity="0.5"))
        svg.add(rect(x + 0.5, 86, 1, 70, fill="#ffffff", fill_opacity="0.05"))
    svg.add(rect(25, 163, 865, 34, rx=17, fill="#000000", fill_opacity="0.35"))

    # Lower sections: mode, centre column, attack/decay/meters.
    svg.add(well(svg, 14, 214, 308, 268))
    svg.add(well(svg, 330, 214, 142, 268))
    svg.add(well(svg, 480, 214, 425, 268))

    # Mode knob and its three positions.
    svg.add(knob_socket(svg, 172, 371, 77))
    svg.add(label(172, 474, "MODE", 13, fill=TEXT, spacing=2.5))
    names = [(-55, "FREE RUN", "end"), (0, "MIDI RUN", "middle"), (55, "MIDI GATE", "start")]
    for angle, name, anchor in names:
        a = math.radians(angle)
        x, y = 172 + 107 * math.sin(a), 371 - 107 * math.cos(a)
        svg.add(label(x, y + 3.5, name, 9, weight=700, fill=TEXT_DIM, anchor=anchor, spacing=1.2))

    # MIDI light, mix, options, reset.
    svg.add(label(353, 271, "MIDI", 9, weight=700, fill=TEXT_DIM, spacing=1.5))
    svg.add(knob_socket(svg, 401, 300, 24))
    svg.add(label(401, 352, "MIX", 12.5, fill=TEXT, spacing=2.5))
    svg.add(label(382, 337, "DRY", 7.5, weight=700, fill=TEXT_DIM, spacing=0.8))
    svg.add(label(421, 337, "WET", 7.5, weight=700, fill=TEXT_DIM, spacing=0.8))
    svg.add(rect(345.5, 372.5, 105, 30, rx=3, fill="#000000", fill_opacity="0.45"))
    svg.add(label(358, 434, "OFF", 8, weight=700, fill=TEXT_DIM, anchor="end", spacing=0.8))
    svg.add(label(442, 434, "ON", 8, weight=700, fill=TEXT_DIM, anchor="start", spacing=0.8))
    svg.add(label(400, 470, "RESET", 12.5, fill=TEXT, spacing=2.5))

    # Output meters.
    svg.add(label(690, 227, "OUTPUT", 9, weight=700, fill=TEXT_DIM, spacing=2))
    svg.add(label(519, 249, "L", 9, weight=800, fill=TEXT_DIM))
    svg.add(label(519, 272, "R", 9, weight=800, fill=TEXT_DIM))
    for q in range(5):
        x = 529 + 7 / 462 * 322 + q * (446 / 462 * 322) / 4
        svg.add(rect(x - 0.5, 281, 1, 4, fill=TEXT_DIM))

    # Attack and decay.
    for cx, cy, name, lo, hi in ((588, 369, "ATTACK", "0.1", "200"), (803, 371, "DECAY", "0.1", "200")):
        svg.add(knob_socket(svg, cx, cy, 47))
        # A scale between the two end lamps.
        for i in range(11):
            a = math.radians(247.5 + i * 22.5)
            r0, r1 = (51, 58) if i % 5 == 0 else (52, 56)
            svg.add(path("M%s %sL%s %s" % (f(cx + r0 * math.sin(a)), f(cy - r0 * math.cos(a)),
                                          f(cx + r1 * math.sin(a)), f(cy - r1 * math.cos(a))),
                         stroke=TEXT_DIM, stroke_width="1.4", stroke_linecap="round"))
        svg.add(label(cx, cy + 71, name, 12.5, fill=TEXT, spacing=2.5))
        svg.add(label(cx - 40, cy + 57, lo, 8, weight=700, fill=TEXT_DIM, spacing=0.5))
        svg.add(label(cx + 40, cy + 57, hi, 8, weight=700, fill=TEXT_DIM, spacing=0.5))
        svg.add(label(cx, cy + 85, "MS", 8, weight=700, fill=TEXT_DIM, spacing=1.5))

    for x, y, a in ((8, 8, 30), (W - 8, 8, 75), (8, H - 8, 120), (W - 8, H - 8, 10)):
        svg.add(screw(svg, x, y, a))
    return svg.text()


# ---------------------------------------------------------------------------
# Side picture of the modal panel, 100 x 300, opaque.


def modal_side():
    svg = Svg(100, 300)
    base = svg.linear([(0, "#303338"), (1, "#17181b")])
    svg.add(group(rect(0, 0, 100, 300, fill=base), filter=svg.brushed(5, fx=0.006, fy=1.3, region=(0, 0, 100, 300), strength=0.05)))
    svg.add(rect(99, 0, 1, 300, fill="#000000", fill_opacity="0.6"))
    pattern = [2, 1, 0, 3, 2, 0, 1, 2]
    for i, step in enumerate(pattern):
        y = 22 + i * 33
        svg.add(rect(14, y, 22, 28, rx=4, fill="#000000", fill_opacity="0.85"))
        svg.add(rect(16, y + 2, 18, 24, rx=3, fill="#15161a"))
        region = (16, y + 2, 18, 24)
        bars = {0: [], 1: [(18, 6.5)], 2: [(18, 14)], 3: [(18.5, 4.5), (27, 4.5)]}[step]
        for bx, bw in bars:
            svg.add(lit_bar(svg, bx, y + 4, bw, 20, region))
    svg.add('<text transform="translate(74 280) rotate(-90)" font-family="Open Sans" font-size="27" letter-spacing="0.3">'
            '<tspan font-weight="300" fill="#d7dade">quoravel</tspan>'
            '<tspan font-weight="800" fill="%s">Gate</tspan></text>' % lamp(0.85, 1.0))
    return svg.text()


# ---------------------------------------------------------------------------

# name -> (width, height, channels, function)
IMAGES = {
    "lampOnImage": (81, 81, 4, lambda: lamp_image(True)),
    "lampOffImage": (81, 81, 4, lambda: lamp_image(False)),
    "smallKnobDarkImage": (361, 361, 4, lambda: small_knob(False)),
    "smallKnobLightImage": (361, 361, 4, lambda: small_knob(True)),
    "smallKnobIndicatorImage": (361, 361, 4, small_knob_indicator),
    "bigKnobDarkImage": (800, 800, 4, lambda: big_knob(False)),
    "bigKnobLightImage": (800, 800, 4, lambda: big_knob(True)),
    "bigKnobMarkerImage": (405, 405, 4, big_knob_marker),
    "metalKnobBackgroundImage": (370, 370, 4, metal_knob_background),
    "metalKnobBodyImage": (370, 370, 4, metal_knob_body),
    "metalKnobPointerImage": (370, 370, 4, metal_knob_pointer),
    "horizontalTrackStartImage": (39, 95, 4, lambda: track_slice("start", False, False)),
    "horizontalTrackMiddleImage": (76, 95, 4, lambda: track_slice("middle", False, False)),
    "horizontalTrackEndImage": (39, 95, 4, lambda: track_slice("end", False, False)),
    "horizontalAlternateTrackStartImage": (39, 95, 4, lambda: track_slice("start", True, False)),
    "horizontalAlternateTrackMiddleImage": (77, 95, 4, lambda: track_slice("middle", True, False)),
    "horizontalAlternateTrackEndImage": (39, 95, 4, lambda: track_slice("end", True, False)),
    "verticalTrackStartImage": (95, 39, 4, lambda: track_slice("start", False, True)),
    "verticalTrackMiddleImage": (95, 76, 4, lambda: track_slice("middle", False, True)),
    "verticalTrackEndImage": (95, 39, 4, lambda: track_slice("end", False, True)),
    "verticalAlternateTrackStartImage": (95, 39, 4, lambda: track_slice("start", True, True)),
    "verticalAlternateTrackMiddleImage": (95, 77, 4, lambda: track_slice("middle", True, True)),
    "verticalAlternateTrackEndImage": (95, 39, 4, lambda: track_slice("end", True, True)),
    "switchHandleImage": (95, 95, 4, switch_handle),
    "pushButtonUpImage": (85, 85, 4, lambda: push_button(False)),
    "pushButtonDownImage": (85, 85, 4, lambda: push_button(True)),
    "iconButtonOffImage": (69, 69, 4, lambda: icon_button(False, False)),
    "iconButtonOffPressedImage": (69, 69, 4, lambda: icon_button(False, True)),
    "iconButtonOnImage": (69, 69, 4, lambda: icon_button(True, False)),
    "iconButtonOnPressedImage": (69, 69, 4, lambda: icon_button(True, True)),
    "faderLeftCapImage": (16, 16, 4, fader_left_cap),
    "faderTrackImage": (188, 16, 4, fader_track),
    "faderRightCapImage": (16, 16, 4, fader_right_cap),
    "faderThumbImage": (83, 53, 4, fader_thumb),
    "stepFilmstripImage": (46, 304, 4, step_filmstrip),
    "meterFilmstripImage": (462, 1394, 4, meter_filmstrip),
    "editorBackgroundImage": (919, 493, 4, editor_background),
    "modalSideImage": (100, 300, 3, modal_side),
}
