#!/usr/bin/env python3
"""Draws every image of the player with ImageMagick and writes it beside this script.

Run it after changing the art and commit the results:
    python3 resources/images/make-images.py
Each picture is drawn as vector commands at eight times its size and scaled down,
which gives smooth edges without any image editor.
"""
import math
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SUPERSAMPLE = 8

GREEN_DARK = "#0a640a"
GREEN = "#28a428"
GREEN_LIGHT = "#64ff64"
GREY = "#8a8a8a"
RED = "#d42020"


def render(path, size, commands):
    """Draws MVG commands given on a 100 x 100 canvas into a size x size PNG."""
    big = size * SUPERSAMPLE
    scale = big / 100.0
    mvg = "scale {0},{0}\n".format(scale) + "\n".join(commands)
    subprocess.run(["convert", "-size", "{0}x{0}".format(big), "xc:none", "-draw", mvg,
                    "-filter", "Lanczos", "-resize", "{0}x{0}".format(size), "-strip",
                    "PNG32:" + path], check=True)


def arc(cx, cy, r, half_angle, right, color, width):
    """A thick circular arc with round ends around the horizontal, to the right or the left.

    Drawn as a filled band: ImageMagick closes stroked open paths."""
    centre = 0.0 if right else math.pi
    a = math.radians(half_angle)
    steps = 24
    angles = [centre - a + 2 * a * i / steps for i in range(steps + 1)]
    outer = [(cx + (r + width / 2) * math.cos(t), cy + (r + width / 2) * math.sin(t))
             for t in angles]
    inner = [(cx + (r - width / 2) * math.cos(t), cy + (r - width / 2) * math.sin(t))
             for t in reversed(angles)]
    points = " ".join("{0:.2f},{1:.2f}".format(x, y) for x, y in outer + inner)
    cmds = ["fill '{0}' stroke none polygon {1}".format(color, points)]
    for t in (angles[0], angles[-1]):
        x, y = cx + r * math.cos(t), cy + r * math.sin(t)
        cmds.append("fill '{0}' stroke none circle {1:.2f},{2:.2f} {1:.2f},{3:.2f}".format(
            color, x, y, y - width / 2))
    return "\n".join(cmds)


def broadcast(cx, cy, unit, color, lit=(True, True), dot_color=None):
    """The player's mark: a dot with two pairs of waves leaving it."""
    cmds = ["fill '{0}' stroke none circle {1},{2} {1},{3}".format(
        dot_color or color, cx, cy, cy - unit * 0.9)]
    for i, radius in enumerate((unit * 2.2, unit * 3.6)):
        if lit[i]:
            for right in (True, False):
                cmds.append(arc(cx, cy, radius, 42, right, color, unit * 0.75))
    return cmds


def disc(fill, ring):
    """A round badge with a soft highlight across its upper half."""
    return [
        "fill '{0}' stroke none circle 50,50 50,3".format(ring),
        "fill '{0}' stroke none circle 50,50 50,8".format(fill),
        "fill 'rgba(255,255,255,0.28)' stroke none ellipse 50,33 34,20 0,360",
    ]


def logo(lit=(True, True), glow=0.0):
    cmds = disc(GREEN, GREEN_DARK)
    if glow > 0:
        cmds.append("fill 'rgba(200,255,200,{0:.2f})' stroke none circle 50,50 50,8".format(glow))
    return cmds + broadcast(50, 52, 10, "#ffffff", lit)


def tray(color, lit=(True, True), mark=None):
    cmds = broadcast(50, 50, 12.5, color, lit)
    if mark:
        cmds += mark
    return cmds


def speaker(muted):
    body = ("fill '{0}' stroke '{1}' stroke-width 3 stroke-linejoin round "
            "path 'M 12,38 L 30,38 L 52,18 L 52,82 L 30,62 L 12,62 Z'").format(GREEN, GREEN_DARK)
    cmds = [body]
    if muted:
        cmds.append("stroke '{0}' stroke-width 8 stroke-linecap round "
                    "line 64,36 88,64".format(RED))
        cmds.append("stroke '{0}' stroke-width 8 stroke-linecap round "
                    "line 88,36 64,64".format(RED))
    else:
        cmds.append(arc(52, 50, 18, 40, True, GREEN_DARK, 7))
        cmds.append(arc(52, 50, 32, 42, True, GREEN_DARK, 7))
    return cmds


def animation(path, size, delay_cs, frames):
    """Writes a looping GIF from a list of MVG command lists."""
    with tempfile.TemporaryDirectory() as tmp:
        names = []
        for i, cmds in enumerate(frames):
            name = os.path.join(tmp, "f{0:02d}.png".format(i))
            render(name, size, cmds)
            names.append(name)
        subprocess.run(["convert", "-delay", str(delay_cs), "-loop", "0", "-dispose",
                        "Background"] + names + ["-strip", path], check=True)


def main():
    os.makedirs(os.path.join(HERE, "mac"), exist_ok=True)

    render(os.path.join(HERE, "wavoria_50x50.png"), 50, logo())
    render(os.path.join(HERE, "wavoria_50x50@2x.png"), 100, logo())
    for size in (48, 128, 256):
        render(os.path.join(HERE, "wavoria_{0}x{0}.png".format(size)), size, logo())

    for name, muted in (("green_speaker", False), ("green_speaker_muted", True)):
        render(os.path.join(HERE, name + ".png"), 30, speaker(muted))
        render(os.path.join(HERE, name + "@2x.png"), 60, speaker(muted))

    error_mark = ["fill '{0}' stroke '#ffffff' stroke-width 4 circle 78,78 78,60".format(RED),
                  "stroke '#ffffff' stroke-width 7 stroke-linecap round line 78,68 78,80",
                  "fill '#ffffff' stroke none circle 78,88 78,84.5"]
    trays = {
        "wavoria_tray_inactive": tray(GREY),
        "wavoria_tray_active": tray(GREEN),
        "wavoria_tray_error": tray(GREY, (True, False), error_mark),
    }
    for name, cmds in trays.items():
        render(os.path.join(HERE, "mac", name + ".png"), 18, cmds)
        render(os.path.join(HERE, "mac", name + "@2x.png"), 36, cmds)

    # Recording: a red light that swells and fades once per 1.3 s.
    rec_frames = []
    for i in range(13):
        phase = 0.5 - 0.5 * math.cos(2 * math.pi * i / 13)
        radius = 30 + 12 * phase
        light = int(120 + 135 * phase)
        rec_frames.append([
            "fill 'rgb({0},20,20)' stroke '#600000' stroke-width 5 circle 50,50 50,{1:.1f}".format(
                light, 50 - radius),
            "fill 'rgba(255,255,255,0.35)' stroke none circle 42,42 42,{0:.1f}".format(
                42 - radius * 0.3),
        ])
    animation(os.path.join(HERE, "rec_animation.gif"), 14, 10, rec_frames)

    # New version: the waves leave the dot one after the other and the badge glows.
    logo_frames = []
    for i in range(18):
        step = i * 3 // 18  # 0: dot only, 1: inner waves, 2: both
        glow = 0.35 * (0.5 - 0.5 * math.cos(2 * math.pi * i / 18))
        logo_frames.append(logo((step >= 1, step >= 2), glow))
    animation(os.path.join(HERE, "wavoria_logo_anim.gif"), 60, 5, logo_frames)


if __name__ == "__main__":
    main()
