// The texts of the desktop program's Designer forms, read from their .ui
// files so that the page shows the same words without a second copy: every
// widget's and action's text, and where a form places and styles it.
import fs from 'node:fs';
import path from 'node:path';

const entities = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };

function decode(text) {
    return text.replace(/&(#x[0-9a-f]+|#[0-9]+|[a-z]+);/gi, (whole, name) => {
        if (name[0] !== '#') return entities[name] ?? whole;
        return String.fromCodePoint(name[1] === 'x' ? parseInt(name.slice(2), 16) : parseInt(name.slice(1), 10));
    });
}

// A small XML reader, enough for Designer files: elements, attributes and
// text; declarations and comments are passed over.
function parseXml(source) {
    const root = { name: '#root', attributes: {}, children: [], text: '' };
    const open = [root];
    const token = /<!--[\s\S]*?-->|<\?[\s\S]*?\?>|<\/([\w:.-]+)\s*>|<([\w:.-]+)((?:\s+[\w:.-]+\s*=\s*"[^"]*")*)\s*(\/?)>|([^<]+)/g;
    for (const match of source.matchAll(token)) {
        const [, closing, name, attributeText, selfClosing, text] = match;
        const current = open[open.length - 1];
        if (text !== undefined) {
            current.text += decode(text);
        } else if (closing !== undefined) {
            if (current.name !== closing) throw new Error(`</${closing}> closes <${current.name}>`);
            open.pop();
        } else if (name !== undefined) {
            const attributes = {};
            for (const [, key, value] of attributeText.matchAll(/([\w:.-]+)\s*=\s*"([^"]*)"/g)) attributes[key] = decode(value);
            const element = { name, attributes, children: [], text: '' };
            current.children.push(element);
            if (!selfClosing) open.push(element);
        }
    }
    if (open.length !== 1) throw new Error(`<${open[open.length - 1].name}> is not closed`);
    return root;
}

const child = (element, name) => element.children.find((c) => c.name === name);

function property(element, name) {
    return element.children.find((c) => c.name === 'property' && c.attributes.name === name);
}

function stringProperty(element, name) {
    const found = property(element, name);
    const string = found && child(found, 'string');
    return string ? string.text : undefined;
}

function describeWidget(widget) {
    const described = { kind: widget.attributes.class };
    const text = stringProperty(widget, 'text');
    if (text !== undefined) described.text = text;
    const geometry = property(widget, 'geometry');
    const rect = geometry && child(geometry, 'rect');
    if (rect) for (const side of ['x', 'y', 'width', 'height']) described[side] = Number(child(rect, side).text);
    const fontProperty = property(widget, 'font');
    const font = fontProperty && child(fontProperty, 'font');
    if (font) {
        for (const style of ['bold', 'italic', 'underline']) if (child(font, style)?.text === 'true') described[style] = true;
        const points = child(font, 'pointsize');
        if (points) described.points = Number(points.text);
    }
    if (property(widget, 'wordWrap') && child(property(widget, 'wordWrap'), 'bool').text === 'true') described.wrap = true;
    return described;
}

// { title, widgets: { name: {kind, text, x, y, width, height, ...} }, actions: { name: {text, shortcut, tip} } },
// the widgets in the order of the file.
export function formTexts(file) {
    const root = parseXml(fs.readFileSync(file, 'utf8'));
    const form = { title: undefined, widgets: {}, actions: {} };
    const visit = (element, depth) => {
        if (element.name === 'widget') {
            if (depth === 0) form.title = stringProperty(element, 'windowTitle');
            form.widgets[element.attributes.name] = describeWidget(element);
            if (element.attributes.class === 'QMenu') form.widgets[element.attributes.name].text = stringProperty(element, 'title');
            depth += 1;
        }
        if (element.name === 'action') {
            form.actions[element.attributes.name] = {
                text: stringProperty(element, 'text'),
                shortcut: stringProperty(element, 'shortcut'),
                tip: stringProperty(element, 'statusTip'),
            };
        }
        for (const c of element.children) visit(c, depth);
    };
    for (const c of root.children) visit(c, 0);
    return form;
}

// Every form of `folder`, by its file's name: { Main: {...}, Params: {...}, ... }.
export function allFormTexts(folder) {
    const forms = {};
    for (const name of fs.readdirSync(folder).filter((n) => n.endsWith('.ui')).sort())
        forms[path.basename(name, '.ui')] = formTexts(path.join(folder, name));
    return forms;
}
