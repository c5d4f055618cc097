/*
 * Turns a string with inline sprite tags into laid-out lines and draws them. Tokenize splits the
 * text, LayoutWith breaks the tokens into lines and measures them in pixels of one font size, and
 * Scaled converts such a layout to reference pixels for the measuring calls. DrawGraphic keeps its
 * layout in raster pixels, bakes the glyphs into one white texture and divides by _textureScale
 * when placing quads. The texture is rebuilt only when the cache key changes, while sprites are
 * drawn as separate quads on each draw. FaceName picks the face first, since both measuring and
 * drawing depend on it.
 */
#include "engine/ui/UiText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "engine/log/Log.h"

namespace Engine {
namespace {

// A Word or Space holds its merged characters, a Sprite only its index. LayoutWith keeps pointers
// to tokens, so the token vector must outlive the line lists and must not grow meanwhile.
struct Token {
    enum class Kind : uint8_t { Word, Space, Sprite, Newline };
    Kind kind;
    std::string text;
    int sprite = -1;
};

// `<sprite index=N>`, `<sprite index="N">` or `<sprite=N>` at `pos`; the index and the tag's end.
bool ParseSpriteTag(const std::string& s, size_t pos, int& index, size_t& end) {
    static const std::string kOpen = "<sprite";
    // Any mismatch returns false, and the caller then treats the '<' as ordinary text. The caller
    // must ignore index and end in that case, as index may already be set.
    if (s.compare(pos, kOpen.size(), kOpen) != 0) return false;
    size_t i = pos + kOpen.size();
    auto skipSpaces = [&] {
        while (i < s.size() && s[i] == ' ') ++i;
    };
    skipSpaces();
    if (s.compare(i, 5, "index") == 0) {
        i += 5;
        skipSpaces();
    }
    if (i >= s.size() || s[i] != '=') return false;
    ++i;
    skipSpaces();
    const bool quoted = i < s.size() && s[i] == '"';
    if (quoted) ++i;
    const size_t digits = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    // At least one digit is needed, and six at most keep std::stoi within the range of int.
    if (i == digits || i - digits > 6) return false;
    index = std::stoi(s.substr(digits, i - digits));
    if (quoted) {
        if (i >= s.size() || s[i] != '"') return false;
        ++i;
    }
    skipSpaces();
    if (i >= s.size() || s[i] != '>') return false;
    // One past the '>', where the caller resumes. For `<sprite index=12>` at position 0 the '>' is
    // at 16, so end is 17.
    end = i + 1;
    return true;
}

// "50 <sprite index=0>" gives Word "50", Space " " and Sprite 0. Neighbouring characters of one
// kind merge into one token, while each sprite and each newline gets its own, so blank lines
// survive. A tab becomes a single space.
std::vector<Token> Tokenize(const std::string& s) {
    std::vector<Token> out;
    auto add = [&](Token::Kind kind, char c) {
        if (out.empty() || out.back().kind != kind) out.push_back({kind, {}});
        out.back().text += c;
    };
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        int index = 0;
        size_t end = 0;
        if (c == '<' && ParseSpriteTag(s, i, index, end)) {
            out.push_back({Token::Kind::Sprite, {}, index});
            i = end;
        } else if (c == '\n') {
            out.push_back({Token::Kind::Newline, {}});
            ++i;
        } else if (c == ' ' || c == '\t') {
            add(Token::Kind::Space, ' ');
            ++i;
        } else {
            add(Token::Kind::Word, c);
            ++i;
        }
    }
    return out;
}

// A sprite with an empty rect stands for its whole texture; without a sprite or texture the size
// is zero, which LayoutWith turns into zero width.
Vector2 SpritePixels(const Sprite* s) {
    if (!s) return {};
    const RectInt r = s->Rect();
    if (r.width > 0 && r.height > 0) return {float(r.width), float(r.height)};
    const Texture* tex = s->GetTexture().get();
    return tex ? Vector2{float(tex->Width()), float(tex->Height())} : Vector2{};
}

QuadUv SpriteUv(const Sprite& s) {
    const Texture* tex = s.GetTexture().get();
    if (!tex || tex->Width() <= 0 || tex->Height() <= 0) return {};
    RectInt r = s.Rect();
    if (r.width <= 0 || r.height <= 0) r = {0, 0, tex->Width(), tex->Height()};
    const float w = float(tex->Width()), h = float(tex->Height());
    // Texels over texture size: x 64 and width 32 in a texture 256 wide give 0.25 to 0.375.
    return {float(r.x) / w, float(r.y) / h, float(r.x + r.width) / w, float(r.y + r.height) / h};
}

// Copies the coverage of `src` into `dst` at (x, y), keeping the stronger alpha.
void BlitAlpha(const Image& src, Image& dst, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy) {
        const int dy = y + sy;
        // Pixels outside the target are dropped, so a run that rounding or overhang pushes past
        // the edge cannot write out of bounds.
        if (dy < 0 || dy >= dst.height) continue;
        for (int sx = 0; sx < src.width; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst.width) continue;
            uint8_t* d = dst.At(dx, dy);
            // Taking the maximum keeps a run's transparent pixels from erasing a neighbour they
            // overlap. Colour is left alone, as the target is already white.
            d[3] = std::max(d[3], src.At(sx, sy)[3]);
        }
    }
}

// A face kept open for the run to answer which characters it has (one size serves every size).
const Font* CoverageFace(const std::string& name) {
    // The map owns the faces, so the raw pointer returned stays valid for the run. A null result
    // is stored as well and not looked up again.
    static std::map<std::string, std::shared_ptr<Font>> faces;
    auto it = faces.find(name);
    if (it == faces.end()) it = faces.emplace(name, Font::Get(name, 16)).first;
    return it->second.get();
}

}  // namespace

std::string UiText::FaceName() const {
    // Chosen again when the text or either face (after substitution) changes.
    const std::string own = Font::Resolved(font), other = fallbackFont.empty() ? "" : Font::Resolved(fallbackFont);
    if (!_faceChosen || _faceText != text || _faceFont != own || _faceFallback != other) {
        _faceText = text;
        _faceFont = own;
        _faceFallback = other;
        _faceChosen = true;
        _faceName = own;
        const Font* ownFace = CoverageFace(own);
        // The fallback is taken only if it has all the characters; if both faces lack some, the
        // text stays in its own.
        if (ownFace && !ownFace->Provides(text) && !other.empty()) {
            const Font* otherFace = CoverageFace(other);
            if (otherFace && otherFace->Provides(text)) _faceName = other;
        }
    }
    return _faceName;
}

std::shared_ptr<Font> UiText::FontAt(int pixelSize) const {
    const std::string face = FaceName();
    // Only one font is kept, so asking for another size replaces it. The returned shared_ptr keeps
    // the caller's font alive through that. DrawGraphic reads _fontName for its cache key, so it
    // must call this first.
    if (!_font || _font->PixelSize() != pixelSize || _fontName != face) {
        _font = Font::Get(face, pixelSize);
        _fontName = face;
    }
    return _font;
}

TextLayout UiText::LayoutWith(const Font& f, float wrap) const {
    TextLayout layout;
    layout.lineHeight = static_cast<float>(f.Height());
    layout.lineStep = static_cast<float>(f.LineSkip()) * lineSpacing;
    auto spriteWidth = [&](int index) {
        const Sprite* s = index >= 0 && index < int(sprites.size()) ? sprites[size_t(index)].get() : nullptr;
        const Vector2 px = SpritePixels(s);
        return px.y > 0.0f ? layout.lineHeight * px.x / px.y : 0.0f;
    };

    // Greedy line breaking on tokens, then each line's text merged into runs and measured whole.
    std::vector<std::vector<const Token*>> lines(1);
    float lineWidth = 0.0f;  // up to the last non-space token
    float pending = 0.0f;    // spaces after it
    const std::vector<Token> tokens = Tokenize(text);
    for (const Token& t : tokens) {
        auto& line = lines.back();
        switch (t.kind) {
            case Token::Kind::Newline:
                lines.emplace_back();
                lineWidth = pending = 0.0f;
                break;
            case Token::Kind::Space:
                // The same test drops spaces at the start of the text and after an explicit
                // newline.
                if (line.empty()) break;  // no leading spaces after a wrap
                line.push_back(&t);
                pending += static_cast<float>(f.Measure(t.text));
                break;
            case Token::Kind::Word:
            case Token::Kind::Sprite: {
                const float w = t.kind == Token::Kind::Word ? static_cast<float>(f.Measure(t.text)) : spriteWidth(t.sprite);
                // Zero-width tokens, such as a missing sprite, count as content too. Without
                // content no break is made, so a word wider than the wrap width stays whole on its
                // own line instead of leaving an empty line before it.
                const bool hasContent = lineWidth > 0.0f || std::any_of(line.begin(), line.end(), [](const Token* p) {
                                            return p->kind != Token::Kind::Space;
                                        });
                // With wrap 100, a line of 70, a space of 10 and a word of 30 make 110, so the
                // word moves to a new line and the space is dropped.
                if (wrap > 0.0f && hasContent && lineWidth + pending + w > wrap) {
                    while (!line.empty() && line.back()->kind == Token::Kind::Space) line.pop_back();
                    lines.emplace_back();
                    lineWidth = pending = 0.0f;
                }
                // Use lines.back() here, not `line`: adding a line may have moved the vector's
                // storage and left that reference dangling.
                lines.back().push_back(&t);
                lineWidth += pending + w;
                pending = 0.0f;
                break;
            }
        }
    }

    // Trailing spaces go first, so they do not shift centred or right-aligned lines. The widths
    // found here replace the per-token sums used for breaking, as a merged run can measure
    // differently.
    for (auto& tokensOfLine : lines) {
        while (!tokensOfLine.empty() && tokensOfLine.back()->kind == Token::Kind::Space) tokensOfLine.pop_back();
        TextLayout::Line line;
        std::string pendingText;
        float x = 0.0f;
        auto flushText = [&] {
            if (pendingText.empty()) return;
            // Runs are measured from the line start so kerning inside a run is kept.
            const float w = static_cast<float>(f.Measure(pendingText));
            line.runs.push_back({pendingText, -1, x, w});
            x += w;
            pendingText.clear();
        };
        for (const Token* t : tokensOfLine) {
            if (t->kind == Token::Kind::Sprite) {
                flushText();
                const float w = spriteWidth(t->sprite);
                line.runs.push_back({{}, t->sprite, x, w});
                x += w;
            } else {
                pendingText += t->text;
            }
        }
        // Text after the last sprite, or a line without sprites, is still pending at this point.
        flushText();
        line.width = x;
        layout.width = std::max(layout.width, x);
        layout.lines.push_back(std::move(line));
    }
    const size_t n = layout.lines.size();
    // Three lines with step 50 and line height 60 are 160 high. An empty text still has one line,
    // so its height is lineHeight.
    layout.height = n == 0 ? 0.0f : layout.lineStep * float(n - 1) + layout.lineHeight;
    return layout;
}

TextLayout UiText::Layout(float wrapWidth) const {
    // Fonts open at whole sizes, so 47.6 is laid out at 48: a wrap width of 476 becomes 480, and
    // the result is scaled back by 47.6 / 48.
    const int px = std::max(1, static_cast<int>(std::lround(fontSize)));
    const std::shared_ptr<Font> f = FontAt(px);
    if (!f) return {};
    // Laid out at the whole pixel size, reported at the exact font size.
    return Scaled(LayoutWith(*f, wrapWidth * float(px) / fontSize), fontSize / float(px));
}

TextLayout UiText::LayoutAt(float pixelsPerReference) const {
    const float scale = pixelsPerReference > 0.0f ? pixelsPerReference : 1.0f;
    const int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    const std::shared_ptr<Font> f = FontAt(px);
    if (!f || fontSize <= 0.0f) return {};
    // Uses the rounded size, not the screen scale: size 30 at scale 1.25 is 37.5, rounded to 38,
    // so k is about 1.267. Wrapping with 1.25 could break lines elsewhere than the draw does.
    const float k = float(px) / fontSize;  // as DrawGraphic: raster pixels per reference pixel
    const float wrap = wordWrap ? GetRectTransform().GetRect().width * k : 0.0f;
    return Scaled(LayoutWith(*f, wrap), 1.0f / k);
}

TextLayout UiText::Scaled(TextLayout layout, float k) {
    if (k != 1.0f) {
        for (auto& line : layout.lines) {
            line.width *= k;
            for (auto& run : line.runs) {
                run.x *= k;
                run.width *= k;
            }
        }
        layout.width *= k;
        layout.height *= k;
        layout.lineHeight *= k;
        layout.lineStep *= k;
    }
    return layout;
}

Vector2 UiText::PreferredSize() const {
    const TextLayout layout = Layout(0.0f);
    return {layout.width, layout.height};
}

float UiText::LineOffset(const TextLayout& layout, const TextLayout::Line& line) const {
    switch (horizontalAlignment) {
        case HorizontalAlign::Left: return 0.0f;
        // Rounded down to a whole unit: a line of 95 in a layout of 200 starts at 52, not 52.5.
        case HorizontalAlign::Center: return std::floor((layout.width - line.width) * 0.5f);
        case HorizontalAlign::Right: return layout.width - line.width;
    }
    return 0.0f;
}

void UiText::DrawGraphic(UiDrawContext& ctx) {
    if (text.empty() || fontSize <= 0.0f) return;
    const float scale = ctx.PixelsPerReference() > 0.0f ? ctx.PixelsPerReference() : 1.0f;
    const int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    const std::shared_ptr<Font> f = FontAt(px);
    if (!f) return;
    const RectTransform& rt = GetRectTransform();
    const Rect rect = rt.GetRect();
    // The raster is px / fontSize screen pixels per reference pixel.
    const float k = float(px) / fontSize;

    CacheKey key{text, _fontName, px, wordWrap ? rect.width * k : 0.0f, lineSpacing, horizontalAlignment, {}};
    // Sprite sizes belong in the key because they set run widths, and so the line breaks and glyph
    // positions.
    for (const SpritePtr& s : sprites) key.spriteSizes.push_back(SpritePixels(s.get()));
    if (!(key == _key) || !_texture) {
        _key = key;
        _layout = LayoutWith(*f, key.wrap);
        _textureScale = k;
        const int w = static_cast<int>(std::ceil(_layout.width));
        const int h = static_cast<int>(std::ceil(_layout.height));
        _texture.reset();
        if (w > 0 && h > 0) {
            Image glyphs(w, h, 4, "text");
            // White with zero alpha: BlitAlpha fills in only the alpha, and the draw colour then
            // tints the white.
            glyphs.Fill({255, 255, 255, 0});
            for (size_t i = 0; i < _layout.lines.size(); ++i) {
                const auto& line = _layout.lines[i];
                const float offset = LineOffset(_layout, line);
                const int top = static_cast<int>(std::lround(_layout.lineStep * float(i)));
                for (const auto& run : line.runs) {
                    // Sprites leave a gap in the glyph texture and are drawn into it further down.
                    if (run.sprite >= 0) continue;
                    BlitAlpha(f->Render(run.text), glyphs, static_cast<int>(std::lround(offset + run.x)), top);
                }
            }
            _texture = std::make_shared<Texture>(std::move(glyphs));
        }
    }

    // The text box in reference pixels, placed in the rect by the alignment.
    const float bw = _layout.width / _textureScale, bh = _layout.height / _textureScale;
    // The rect's y points up, so `by` is the bottom edge of the text box. Left and Bottom need no
    // adjustment.
    float bx = rect.x, by = rect.y;
    if (horizontalAlignment == HorizontalAlign::Center) bx = rect.x + (rect.width - bw) * 0.5f;
    if (horizontalAlignment == HorizontalAlign::Right) bx = rect.x + rect.width - bw;
    if (verticalAlignment == VerticalAlign::Top) by = rect.y + rect.height - bh;
    if (verticalAlignment == VerticalAlign::Middle) by = rect.y + (rect.height - bh) * 0.5f;

    if (_texture) {
        const float tw = float(_texture->Width()) / _textureScale, th = float(_texture->Height()) / _textureScale;
        // The texture was rounded up to whole pixels and may be taller than the layout. Lining up
        // the top edges puts the excess below the text and keeps glyphs level with the sprites.
        const Rect box{bx, by + bh - th, tw, th};
        const QuadUv uv{};
        // Shadow, outline and text are drawn in this order so that each covers the one before.
        if (shadowOffset.x != 0.0f || shadowOffset.y != 0.0f) {
            const Rect shadow{box.x + shadowOffset.x, box.y + shadowOffset.y, box.width, box.height};
            ctx.DrawRect(rt, shadow, _texture.get(), uv, shadowColor.WithAlpha(shadowColor.a * color.a));
        }
        if (outlineWidth > 0.0f) {
            const float o = outlineWidth;
            // Eight shifted copies form the outline. The diagonal ones move by the full width on
            // both axes, so width 2 puts them about 2.83 away.
            const Vector2 dirs[8] = {{-o, 0}, {o, 0}, {0, -o}, {0, o}, {-o, -o}, {o, -o}, {-o, o}, {o, o}};
            // Multiplying by the text's alpha fades the outline with it: 0.5 times 0.5 gives 0.25.
            const Color c = outlineColor.WithAlpha(outlineColor.a * color.a);
            for (const Vector2& d : dirs) ctx.DrawRect(rt, {box.x + d.x, box.y + d.y, box.width, box.height}, _texture.get(), uv, c);
        }
        ctx.DrawRect(rt, box, _texture.get(), uv, color);
    }

    // Inline sprites in their own colours, following the text's alpha.
    for (size_t i = 0; i < _layout.lines.size(); ++i) {
        const auto& line = _layout.lines[i];
        const float offset = LineOffset(_layout, line);
        const float top = by + bh - _layout.lineStep * float(i) / _textureScale;
        for (const auto& run : line.runs) {
            // An index without a sprite draws nothing, just as it took no width in the layout.
            if (run.sprite < 0 || run.sprite >= int(sprites.size()) || !sprites[size_t(run.sprite)]) continue;
            const Sprite& s = *sprites[size_t(run.sprite)];
            const float h = _layout.lineHeight / _textureScale;
            const Rect r{bx + (offset + run.x) / _textureScale, top - h, run.width / _textureScale, h};
            // White leaves the sprite's own colours unchanged, so only the text's alpha has an
            // effect.
            ctx.DrawRect(rt, r, s.GetTexture().get(), SpriteUv(s), Color::White().WithAlpha(color.a));
        }
    }
}

}  // namespace Engine
