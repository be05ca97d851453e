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

    // `side`: CSS pixels, as the layout works them out.
    setSide(side) {
        const size = `${side}px`;
        if (this.canvas.style.width === size) return;
        this.canvas.style.width = this.canvas.style.height = size;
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
