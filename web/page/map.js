// The map: the 100 x 100 landscape as one pixel a person on a canvas, which
// the page scales up without smoothing, so that every person is a square.
export class MapView {
    constructor(canvas) {
        this.canvas = canvas;
        this.context = canvas.getContext('2d');
        this.image = this.context.createImageData(canvas.width, canvas.height);
    }

    // `pixels`: the landscape's RGBA bytes, row 0 first, as the core gives them.
    show(pixels) {
        this.image.data.set(pixels);
        this.context.putImageData(this.image, 0, 0);
    }

    // The largest square that fits `width` x `height` CSS pixels, a whole
    // number of device pixels per person wherever that leaves it at least
    // 100 device pixels wide, so that all squares are alike.
    fit(width, height) {
        const ratio = window.devicePixelRatio || 1;
        const side = Math.min(width, height) * ratio;
        const cells = this.canvas.width;
        const devicePixels = side >= cells ? Math.floor(side / cells) * cells : side;
        const cssSide = Math.max(devicePixels / ratio, 1);
        this.canvas.style.width = this.canvas.style.height = `${cssSide}px`;
        return cssSide;
    }

    // A PNG of the map with `cellSize` pixels a person.
    picture(cellSize) {
        const big = document.createElement('canvas');
        big.width = this.canvas.width * cellSize;
        big.height = this.canvas.height * cellSize;
        const context = big.getContext('2d');
        context.imageSmoothingEnabled = false;
        context.drawImage(this.canvas, 0, 0, big.width, big.height);
        return new Promise((resolve) => big.toBlob(resolve, 'image/png'));
    }
}
